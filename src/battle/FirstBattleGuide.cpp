#include "battle/FirstBattleGuide.h"

#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "towers/BaseTower.h"
#include "towers/MainTower.h"
#include "towers/TowerManager.h"

namespace mk {

bool FirstBattleGuide::IsNeeded() {
    return DataManager::instance != nullptr &&
           DataManager::instance->Prefs().GetInt(kShownKey, 0) != 1;
}

bool FirstBattleGuide::TowerStands() {
    if (TowerManager::instance == nullptr) {
        return false;
    }
    for (const Ref<BaseTower>& tower : TowerManager::instance->towerList) {
        const BaseTower* t = tower.Get();
        if (t != nullptr && dynamic_cast<const MainTower*>(t) == nullptr) {
            return true;
        }
    }
    return false;
}

void FirstBattleGuide::OnStart() {
    if (!IsNeeded()) {
        Owner().SetActive(false);
    }
}

void FirstBattleGuide::OnUpdate() {
    if (TowerStands()) {
        Done();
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
}

} // namespace mk
