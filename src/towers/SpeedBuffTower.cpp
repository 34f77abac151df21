#include "towers/SpeedBuffTower.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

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
    OfferBuffInRange(&BaseTower::SpeedrBuff);
}

} // namespace mk
