#include "towers/HealTower.h"

namespace mk {

void HealTower::InitTower(const TowerData& td) {
    BaseTower::InitTower(td);
}
void HealTower::TowerMerge() {
    BaseTower::TowerMerge();
}
void HealTower::TowerAction() {}

} // namespace mk
