#include "towers/HealTower.h"

#include "towers/TowerManager.h"

namespace mk {

void HealTower::TowerAction() {
    if (!TowerManager::instance)
        return;
    const std::vector<Ref<BaseTower>>& towers = TowerManager::instance->towerList;
    const float amount = GetPower();
    // By index: a tower's change of health must not leave the walk on a moved entry.
    for (size_t i = 0; i < towers.size(); ++i) {
        BaseTower* tower = towers[i].Get();
        if (tower && InRange(*tower))
            tower->ChangeHealth(amount); // clamped at the tower's maximum
    }
}

} // namespace mk
