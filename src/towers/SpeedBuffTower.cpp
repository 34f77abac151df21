#include "towers/SpeedBuffTower.h"

#include "platform/GameObject.h"
#include "platform/ui/Sprite.h"
#include "towers/TowerManager.h"

namespace mk {

void SpeedBuffTower::InitTower(const TowerData& td) {
    BaseTower::InitTower(td);
    SetSupportPicture(SupportPicture::Attack);
}

void SpeedBuffTower::TowerMerge() {
    BaseTower::TowerMerge();
    SetSupportPicture(SupportPicture::Attack);
}

void SpeedBuffTower::TowerAction() {
    if (!TowerManager::instance)
        return;
    const float strength = GetPower();
    for (const Ref<BaseTower>& entry : TowerManager::instance->towerList) {
        BaseTower* tower = entry.Get();
        if (!tower)
            continue;
        if (InRange(*tower))
            tower->SpeedrBuff(true, towerCount, strength);
        else
            tower->SpeedrBuff(false, towerCount, 1);
    }
}

} // namespace mk
