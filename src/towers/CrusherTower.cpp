/*
 * Starts the target-list routine when the tower is set outside storage and stops it in storage;
 * each action deals the tower's power to listed enemies that still resolve.
 */
#include "towers/CrusherTower.h"

#include "battle/EnemyBase.h"

namespace mk {

void CrusherTower::SetSlotState(bool inven) {
    BaseTower::SetSlotState(inven);
    if (inven)
        StopRoutine(kUpdateMultiTarget);
    else
        StartRoutine(kUpdateMultiTarget, UpdateMultiTarget());
}

void CrusherTower::TowerAction() {
    const float power = GetPower();
    for (const Ref<EnemyBase>& entry : targetEnemyList) {
        if (EnemyBase* enemy = entry.Get())
            enemy->TakeDamage(power);
    }
}

} // namespace mk
