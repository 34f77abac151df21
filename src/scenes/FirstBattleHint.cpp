#include "scenes/FirstBattleHint.h"

#include "battle/BattleHints.h"
#include "battle/FirstBattleGuide.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/TweenPosition.h"
#include "scenes/SceneKit.h"

namespace mk {

namespace {

// Just above the hand of cards, which sits at the bottom of the screen.
constexpr Vector3 kAt{0, -620, 0};
// Over the board and the hand, under the popups.
constexpr int kDepth = 120;

} // namespace

GameObject* BuildFirstBattleHint(SceneKit& kit, GameObject* ui) {
    GameObject* hint = kit.Object("FirstBattleHint", ui, {kAt.x, kAt.y});
    // A plain dark plate: button art keeps its own shape and would come out narrower than
    // the line it is meant to hold.
    kit.AddSprite(hint, {960, 96}, Color::FromHex("000000C8"), kDepth);
    Label* caption = kit.AddLabel(kit.Object("Caption", hint), {930, 80},
                                  "Drag a card onto a free slot", 44, kDepth + 1);
    caption->color = Color::FromHex("FFD34D");
    // The longest step's line is wider than the plate at this size.
    caption->overflow = Label::Overflow::Shrink;
    auto* bob = hint->AddComponent<TweenPosition>();
    bob->from = kAt;
    bob->to = kAt + Vector3{0, 30, 0};
    bob->duration = 0.6f;
    bob->style = Tween::Style::PingPong;
    bob->playOnStart = true;
    hint->AddComponent<FirstBattleGuide>()->caption = caption;
    // The later one-line hints show in the same place once the guide is done.
    if (ui != nullptr && ui->GetComponent<BattleHints>() == nullptr)
        ui->AddComponent<BattleHints>()->at = {kAt.x, kAt.y};
    return hint;
}

} // namespace mk
