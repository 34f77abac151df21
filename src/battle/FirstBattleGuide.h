#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <string_view>
#include <vector>

namespace mk {

class GameObject;
class Label;

// The steps of the first battle's guide, in the order they are shown.
MK_GAME_ENUM(GuideStep, PlaceCard, MergeTowers, UpgradeHome, HoldTower, Done)

// First-run guidance in battle: its object (a note over the board, taking no touch) walks the
// player through the moves the game rests on, one short line at a time, each waiting until the
// player has done it: place a card, merge two equal towers, upgrade the home, hold a tower to
// see its panel. A step the player leaves alone gives way to the next after kStepSeconds of
// game time, so the guide never holds anyone up. How far it got is stored, so a later battle
// goes on from there, and once every step is done it never shows again.
//
// Each step points at what it waits on with an arrow over the object's top (a card of the
// hand; two equal towers, else a card and its equal tower, else the tower they would merge
// into; the home's upgrade button; a placed tower), following it as it moves, and a Skip
// button ends the guide for good. Neither the note nor the arrows take a touch.
//
// The battle scene adds it to the hint's root object, with its caption as `caption` and the
// arrows' objects as `pointers`.
class FirstBattleGuide : public Component {
public:
    // The stored flag: 1 once every step is done.
    static constexpr std::string_view kShownKey = "FirstBattleGuide";
    // The stored step the guide has reached.
    static constexpr std::string_view kStepKey = "FirstBattleStep";
    static constexpr float kStepSeconds = 40;

    Ref<Label> caption; // shows the step's line
    // Interface objects, each placed with its origin on the top middle of one object the step
    // waits on and shown only while there is one (their children draw the arrow above it).
    std::array<Ref<GameObject>, 2> pointers;

    // True while the stored flag says the guide has not done its work yet.
    static bool IsNeeded();
    // Forgets the guide's progress: the next battle shows it again from its first step.
    static void Replay();
    // True when a tower placed by the player stands (the home does not count).
    static bool TowerStands();
    // The line a step shows.
    static std::string_view StepText(GuideStep step);

    GuideStep Step() const { return step; }
    // Whether the player has done what `step` asks.
    bool StepDone(GuideStep step) const;
    // The objects `step` points at now, at most one per pointer: none when there is nothing
    // to point at (no card in the hand, no equal pair to merge).
    std::vector<GameObject*> Targets(GuideStep step) const;
    // Ends the guide as if every step were done: stored, so it never shows again.
    void Skip();

    void OnStart() override;
    void OnUpdate() override;
    // After every move of the frame, so the arrows follow a dragged card or tower.
    void OnLateUpdate() override;
    void DumpState(DumpWriter& out) const override;

private:
    void Show(GuideStep next);
    void Done();

    GuideStep step = GuideStep::PlaceCard;
    float stepAge = 0;
    int baseLevelAtStep = 0;
};

} // namespace mk
