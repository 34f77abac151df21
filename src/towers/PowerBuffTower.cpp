#include "towers/PowerBuffTower.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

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
    OfferBuffInRange(&BaseTower::PowerBuff);
}

} // namespace mk
