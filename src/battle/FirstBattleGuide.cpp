#include "battle/FirstBattleGuide.h"

#include "battle/GameController.h"
#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Label.h"
#include "towers/BaseTower.h"
#include "towers/MainTower.h"
#include "towers/TowerManager.h"

#include <string>

namespace mk {

namespace {

int BaseLevel() {
    return TowerManager::instance != nullptr ? TowerManager::instance->baseTowerLevel : 0;
}

// Calls `visit` on every tower of the player's on the board (the home is not one).
template <typename Visit>
bool AnyTower(Visit visit) {
    if (TowerManager::instance == nullptr) {
        return false;
    }
    for (const Ref<BaseTower>& tower : TowerManager::instance->towerList) {
        const BaseTower* t = tower.Get();
        if (t != nullptr && dynamic_cast<const MainTower*>(t) == nullptr && visit(*t)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool FirstBattleGuide::IsNeeded() {
    return DataManager::instance != nullptr &&
           DataManager::instance->Prefs().GetInt(kShownKey, 0) != 1;
}

void FirstBattleGuide::Replay() {
    if (DataManager::instance != nullptr) {
        PrefsStore::WriteGroup group(DataManager::instance->Store());
        DataManager::instance->Prefs().SetInt(kShownKey, 0);
        DataManager::instance->Prefs().SetInt(kStepKey, 0);
    }
}

bool FirstBattleGuide::TowerStands() {
    return AnyTower([](const BaseTower&) { return true; });
}

std::string_view FirstBattleGuide::StepText(GuideStep step) {
    switch (step) {
    case GuideStep::PlaceCard:
        return "Drag a card onto a free slot";
    case GuideStep::MergeTowers:
        return "Drop a tower on an equal one to merge";
    case GuideStep::UpgradeHome:
        return "Upgrade the home: new cards start higher";
    case GuideStep::HoldTower:
        return "Hold a tower to see what it does";
    case GuideStep::Done:
        break;
    }
    return {};
}

bool FirstBattleGuide::StepDone(GuideStep s) const {
    switch (s) {
    case GuideStep::PlaceCard:
        return TowerStands();
    case GuideStep::MergeTowers:
        // Placed towers start at the base level; one above it has taken a merge.
        return AnyTower([](const BaseTower& t) { return t.mergeLevel > BaseLevel(); });
    case GuideStep::UpgradeHome:
        return BaseLevel() > baseLevelAtStep;
    case GuideStep::HoldTower:
        return AnyTower([](const BaseTower& t) {
            const GameObject* panel = t.statePanel.Get();
            return panel != nullptr && panel->ActiveSelf();
        });
    case GuideStep::Done:
        return true;
    }
    return true;
}

void FirstBattleGuide::OnStart() {
    if (!IsNeeded()) {
        Owner().SetActive(false);
        return;
    }
    const int stored =
        DataManager::instance != nullptr ? DataManager::instance->Prefs().GetInt(kStepKey, 0) : 0;
    const int last = static_cast<int>(GuideStep::Done);
    Show(static_cast<GuideStep>(stored >= 0 && stored <= last ? stored : 0));
}

void FirstBattleGuide::OnUpdate() {
    // Over a result the battle is over: the note goes, and the next battle goes on from here.
    if (const GameController* gc = GameController::instance; gc && gc->ResultShown()) {
        Owner().SetActive(false);
        return;
    }
    stepAge += GetTime().DeltaTime();
    if (StepDone(step) || stepAge >= kStepSeconds) {
        Show(static_cast<GuideStep>(static_cast<int>(step) + 1));
    }
}

void FirstBattleGuide::Show(GuideStep next) {
    step = next;
    stepAge = 0;
    baseLevelAtStep = BaseLevel();
    if (step == GuideStep::Done) {
        Done();
        return;
    }
    if (DataManager::instance != nullptr) {
        DataManager::instance->Prefs().SetInt(kStepKey, static_cast<int>(step));
    }
    if (Label* label = caption.Get()) {
        label->SetText(StepText(step));
    }
}

void FirstBattleGuide::Done() {
    if (DataManager::instance != nullptr) {
        DataManager::instance->Prefs().SetInt(kShownKey, 1);
    }
    Owner().SetActive(false);
}

void FirstBattleGuide::DumpState(DumpWriter& out) const {
    out.Set("firstBattleGuide", Owner().ActiveInHierarchy());
    out.Set("step", ToString(step));
}

} // namespace mk
