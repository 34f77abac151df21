#include "towers/PowerBuffTower.h"

#include "platform/GameObject.h"
#include "platform/ui/Sprite.h"
#include "towers/TowerManager.h"

namespace mk {

void PowerBuffTower::InitTower(const TowerData& td) {
    BaseTower::InitTower(td);
    SetSupportPicture(SupportPicture::Attack);
}

void PowerBuffTower::TowerMerge() {
    BaseTower::TowerMerge();
    SetSupportPicture(SupportPicture::Attack);
}

void PowerBuffTower::TowerAction() {
    if (!TowerManager::instance)
        return;
    const float strength = GetPower();
    for (const Ref<BaseTower>& entry : TowerManager::instance->towerList) {
        BaseTower* tower = entry.Get();
        if (!tower)
            continue;
        if (InRange(*tower))
            tower->PowerBuff(true, towerCount, strength);
        else
            tower->PowerBuff(false, towerCount, 1);
    }
}

} // namespace mk
