/*
 * Builds a rising, fading line of text as a child object with a label and, unless the plate colour
 * is fully clear, a sprite beneath it. Spawn stores the style and start point, and OnUpdate
 * derives position and opacity from them and the age until the life is over and the object is
 * destroyed. Restart rewinds the age, so the same object runs through its life again.
 */
#include "data/FloatText.h"

#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <string>

namespace mk {

FloatText* FloatText::Spawn(GameObject& parent, Vector2 at, std::string_view text,
                            const Style& style) {
    GameObject* o = parent.GetEngine().CreateObject("FloatText", &parent);
    o->SetLayer(parent.Layer());
    o->SetLocalPosition({at.x, at.y, 0});
    auto* label = o->AddComponent<Label>();
    label->fontSize = style.fontSize;
    label->size = {std::max(200.0f, style.fontSize * 12), style.fontSize * 1.4f};
    label->depth = style.depth;
    label->color = style.color;
    label->overflow = Label::Overflow::Free;
    label->SetText(text);
    // The plate hangs under the text object, so it moves along with it and SetAlpha reaches it
    // too.
    if (style.plate.a > 0) {
        GameObject* plate = parent.GetEngine().CreateObject("Plate", o);
        plate->SetLayer(parent.Layer());
        auto* back = plate->AddComponent<Sprite>();
        // About half a line height per letter, with room at both ends.
        back->size = {style.fontSize * (0.55f * static_cast<float>(text.size()) + 1.2f),
                      style.fontSize * 1.5f};
        back->depth = style.depth - 1;
        back->color = style.plate;
    }
    auto* floating = o->AddComponent<FloatText>();
    floating->style = style;
    floating->start = o->LocalPosition();
    return floating;
}

void FloatText::Restart(std::string_view text) {
    if (Label* label = Owner().GetComponent<Label>())
        label->SetText(text);
    // Opacity is not touched here: the next OnUpdate sets it from the rewound age.
    age = 0;
    Owner().SetLocalPosition(start);
}

const Label* FloatText::Text() const {
    return Owner().GetComponent<Label>();
}

void FloatText::OnUpdate() {
    const Time& time = GetTime();
    age += style.clock == Clock::Game ? time.DeltaTime() : time.UnscaledDeltaTime();
    const float t = std::min(age / style.seconds, 1.0f);
    // Rises quickly at first and slows; holds full opacity for the first half, then fades.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // With rise 90, half the life gives eased 1 - 0.5 * 0.5 = 0.75, so the text is already 67.5
    // units up. At t = 0.75 the alpha is 1 - 0.25 / 0.5 = 0.5.
    Owner().SetLocalPosition({start.x, start.y + style.rise * eased, start.z});
    SetAlpha(t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.5f);
    if (t >= 1.0f)
        GetEngine().Destroy(&Owner());
}

void FloatText::SetAlpha(float alpha) {
    for (Widget* w : Owner().GetComponentsInChildren<Widget>())
        w->alpha = alpha;
}

void FloatText::DumpState(DumpWriter& out) const {
    const Label* label = Text();
    out.Set("floatText", label ? label->Text() : std::string());
}

} // namespace mk
