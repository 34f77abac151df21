#include "towers/SpeedBuffTower.h"

namespace mk {

void SpeedBuffTower::InitTower(const TowerData& td) {
    BaseTower::InitTower(td);
}
void SpeedBuffTower::TowerMerge() {
    BaseTower::TowerMerge();
}
void SpeedBuffTower::TowerAction() {}

} // namespace mk
