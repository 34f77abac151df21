#include "data/RefusedTap.h"

#include "data/FloatText.h"
#include "data/SoundManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

#include <cmath>
#include <utility>

namespace mk {

namespace {

// The red of a refusal, on a dark plate so it reads over light panels and the board alike.
constexpr const char* kRefusedColor = "FF5A4F";

} // namespace

RefusedTap* RefusedTap::Attach(Button& button, std::function<std::string()> reason) {
    auto* refused = button.Owner().AddComponent<RefusedTap>();
    refused->reason = std::move(reason);
    Ref<RefusedTap> self(refused);
    button.AddOnRefused([self] {
        if (RefusedTap* r = self.Get(); r && r->IsActiveAndEnabled())
            r->Refuse();
    });
    return refused;
}

void RefusedTap::Refuse() {
    SoundManager::Play(EffectClip::Refused);
    if (!shaking)
        rest = Owner().LocalPosition();
    shaking = true;
    elapsed = 0;
    lastReason = reason ? reason() : std::string();
    if (lastReason.empty())
        return;
    // On the button, on its parent so the line does not shake with it; the plate covers the
    // button's caption for the moment the line is read.
    GameObject* parent = Owner().Parent();
    if (!parent)
        return;
    int depth = 500;
    if (const Widget* w = Owner().GetComponent<Widget>())
        depth = w->depth + 20;
    FloatText::Style style;
    style.color = Color::FromHex(kRefusedColor);
    style.plate = Color::FromHex("1B1F2EE6");
    style.fontSize = 46;
    style.depth = depth;
    style.seconds = 1.4f;
    style.rise = 60;
    FloatText::Spawn(*parent, {rest.x, rest.y}, lastReason, style);
}

void RefusedTap::OnUpdate() {
    if (!shaking)
        return;
    elapsed += GetTime().UnscaledDeltaTime();
    if (elapsed >= kShakeSeconds) {
        StopShake();
        return;
    }
    // Three swings that die away.
    const float t = elapsed / kShakeSeconds;
    const float dx = kShakeWidth * (1.0f - t) * std::sin(t * 6.2831853f * 3.0f);
    Owner().SetLocalPosition({rest.x + dx, rest.y, rest.z});
}

void RefusedTap::OnDisable() {
    StopShake();
}

void RefusedTap::StopShake() {
    if (!shaking)
        return;
    shaking = false;
    Owner().SetLocalPosition(rest);
}

void RefusedTap::DumpState(DumpWriter& out) const {
    out.Set("refusedReason", lastReason);
}

} // namespace mk
