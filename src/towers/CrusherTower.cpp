#include "towers/CrusherTower.h"

namespace mk {

void CrusherTower::SetSlotState(bool inven) {
    BaseTower::SetSlotState(inven);
}
void CrusherTower::TowerAction() {}

} // namespace mk
