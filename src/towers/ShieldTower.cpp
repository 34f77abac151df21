#include "towers/ShieldTower.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"
#include "towers/TowerManager.h"

namespace mk {

void ShieldTower::InitTower(const TowerData& td) {
    BaseTower::InitTower(td);
    SetSupportPicture(SupportPicture::Shield);
}

void ShieldTower::TowerMerge() {
    BaseTower::TowerMerge();
    SetSupportPicture(SupportPicture::Shield);
}

void ShieldTower::SetSlotState(bool inven) {
    BaseTower::SetSlotState(inven);
    isStartCollect = false; // a body in the way: it never acts
}

} // namespace mk
