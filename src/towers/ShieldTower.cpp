#include "towers/ShieldTower.h"

namespace mk {

void ShieldTower::InitTower(const TowerData& td) {
    BaseTower::InitTower(td);
}
void ShieldTower::TowerMerge() {
    BaseTower::TowerMerge();
}
void ShieldTower::SetSlotState(bool inven) {
    BaseTower::SetSlotState(inven);
}

} // namespace mk
