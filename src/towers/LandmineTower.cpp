#include "towers/LandmineTower.h"

namespace mk {

void LandmineTower::InitTower(const TowerData& td) {
    BaseTower::InitTower(td);
}
void LandmineTower::TowerMerge() {
    BaseTower::TowerMerge();
}
void LandmineTower::SetSlotState(bool inven) {
    BaseTower::SetSlotState(inven);
}
void LandmineTower::ReturnPool() {
    BaseTower::ReturnPool();
}
void LandmineTower::TowerAction() {}

} // namespace mk
