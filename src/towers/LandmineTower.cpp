#include "towers/LandmineTower.h"

#include "battle/EnemyBase.h"
#include "platform/ui/ParticleEffect.h"

namespace mk {

void LandmineTower::InitTower(const TowerData& td) {
    BaseTower::InitTower(td);
    towerMaxHp = 1; // the first hit breaks it
    ChangeHealth(1);
}

void LandmineTower::TowerMerge() {
    BaseTower::TowerMerge(); // level and power rise as usual, health does not
    towerMaxHp = 1;
    ChangeHealth(1);
}

void LandmineTower::SetSlotState(bool /*inven*/) {
    isStartCollect = false;
}

void LandmineTower::ReturnPool() {
    // Blow up first: the routine's first pass fills the list with every enemy in range.
    StartRoutine(kUpdateMultiTarget, UpdateMultiTarget());
    TowerAction();
    BaseTower::ReturnPool();
}

void LandmineTower::TowerAction() {
    if (ParticleEffect* fx = bombFx.Get())
        fx->Play();
    const float power = GetPower();
    for (const Ref<EnemyBase>& entry : targetEnemyList) {
        if (EnemyBase* enemy = entry.Get())
            enemy->TakeDamage(power);
    }
}

} // namespace mk
