#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace mk {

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
// The battle scene adds it to the hint's root object, with its caption as `caption`.
class FirstBattleGuide : public Component {
public:
    // The stored flag: 1 once every step is done.
    static constexpr std::string_view kShownKey = "FirstBattleGuide";
    // The stored step the guide has reached.
    static constexpr std::string_view kStepKey = "FirstBattleStep";
    static constexpr float kStepSeconds = 40;

    Ref<Label> caption; // shows the step's line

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

    void OnStart() override;
    void OnUpdate() override;
    void DumpState(DumpWriter& out) const override;

private:
    void Show(GuideStep next);
    void Done();

    GuideStep step = GuideStep::PlaceCard;
    float stepAge = 0;
    int baseLevelAtStep = 0;
};

} // namespace mk
