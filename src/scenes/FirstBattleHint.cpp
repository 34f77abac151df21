#include "scenes/FirstBattleHint.h"

#include "battle/BattleHints.h"
#include "battle/FirstBattleGuide.h"
#include "data/ButtonClickSound.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TweenPosition.h"
#include "scenes/SceneKit.h"

#include <string>

namespace mk {

namespace {

// Just above the hand of cards, which sits at the bottom of the screen.
constexpr Vector3 kAt{0, -620, 0};
// Over the board and the hand, under the popups.
constexpr int kDepth = 120;

// The arrow stands this far above the top of what it points at, and bobs up from there.
constexpr Vector2 kArrowSize{96, 96};
constexpr float kArrowLift = 56;
constexpr float kArrowBob = 28;

// The Skip, in interface units from the screen's middle: on the rock row along the foot of
// every chapter's board, between the elixir count and the home, under the storage slots and
// over the hand; and between the first two cards, so an arrow over a card leaves it clear.
constexpr Vector2 kSkipAt{-167, -615};
constexpr Vector2 kSkipSize{110, 100};
constexpr float kSkipFont = 36;

void Bob(GameObject& object, Vector3 from, float rise, float seconds) {
    auto* bob = object.AddComponent<TweenPosition>();
    bob->from = from;
    bob->to = from + Vector3{0, rise, 0};
    bob->duration = seconds;
    bob->style = Tween::Style::PingPong;
    bob->playOnStart = true;
}

GameObject* BuildPointer(SceneKit& kit, GameObject* hint, int index) {
    GameObject* pointer = kit.Object("Pointer" + std::to_string(index), hint);
    GameObject* arrow = kit.Object("Arrow", pointer, {0, kArrowLift + kArrowSize.y / 2});
    kit.AddSprite(arrow, kArrowSize, Color::FromHex("FFFFFF"), kDepth + 2, "Guide_Arrow");
    Bob(*arrow, arrow->LocalPosition(), kArrowBob, 0.45f);
    pointer->SetActive(false); // until the guide finds what to point at
    return pointer;
}

void BuildSkip(SceneKit& kit, GameObject* hint, FirstBattleGuide& guide) {
    GameObject* skip = kit.Object("SkipBtn", hint);
    skip->SetPosition({kSkipAt.x, kSkipAt.y, 0});
    // A plate like the note's: a button picture keeps its own shape, too low at this width.
    kit.AddSprite(skip, kSkipSize, Color::FromHex("000000C8"), kDepth);
    skip->AddComponent<BoxCollider2D>()->size = kSkipSize;
    skip->AddComponent<ButtonClickSound>();
    Ref<FirstBattleGuide> ends(&guide);
    skip->AddComponent<Button>()->AddOnClick([ends] {
        if (FirstBattleGuide* g = ends.Get())
            g->Skip();
    });
    Label* caption = kit.AddLabel(kit.Object("Caption", skip), {kSkipSize.x - 8, kSkipSize.y - 20},
                                  "SKIP", kSkipFont, kDepth + 1);
    caption->color = Color::FromHex("FFD34D");
}

} // namespace

GameObject* BuildFirstBattleHint(SceneKit& kit, GameObject* ui) {
    GameObject* hint = kit.Object("FirstBattleHint", ui);
    auto* guide = hint->AddComponent<FirstBattleGuide>();

    GameObject* note = kit.Object("Note", hint, {kAt.x, kAt.y});
    // A plain dark plate: button art keeps its own shape and would come out narrower than
    // the line it is meant to hold.
    kit.AddSprite(note, {960, 96}, Color::FromHex("000000C8"), kDepth);
    Label* caption = kit.AddLabel(kit.Object("Caption", note), {930, 80},
                                  "Drag a card onto a free slot", 44, kDepth + 1);
    caption->color = Color::FromHex("FFD34D");
    // The longest step's line is wider than the plate at this size.
    caption->overflow = Label::Overflow::Shrink;
    Bob(*note, kAt, 30, 0.6f);
    guide->caption = caption;

    for (int i = 0; i < static_cast<int>(guide->pointers.size()); ++i)
        guide->pointers[static_cast<size_t>(i)] = BuildPointer(kit, hint, i);
    BuildSkip(kit, hint, *guide);

    // The later one-line hints show in the same place once the guide is done.
    if (ui != nullptr && ui->GetComponent<BattleHints>() == nullptr)
        ui->AddComponent<BattleHints>()->at = {kAt.x, kAt.y};
    return hint;
}

} // namespace mk
