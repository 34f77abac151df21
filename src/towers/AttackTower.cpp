#include "towers/AttackTower.h"

namespace mk {

void AttackTower::SetSlotState(bool inven) {
    BaseTower::SetSlotState(inven);
}
void AttackTower::TowerAction() {}

} // namespace mk
