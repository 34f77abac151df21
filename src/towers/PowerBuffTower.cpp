#include "towers/PowerBuffTower.h"

namespace mk {

void PowerBuffTower::InitTower(const TowerData& td) {
    BaseTower::InitTower(td);
}
void PowerBuffTower::TowerMerge() {
    BaseTower::TowerMerge();
}
void PowerBuffTower::TowerAction() {}

} // namespace mk
