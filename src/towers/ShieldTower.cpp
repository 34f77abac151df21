#include "towers/ShieldTower.h"

namespace mk {

void ShieldTower::SetSlotState(bool inven) {
    BaseTower::SetSlotState(inven);
    isStartCollect = false; // a body in the way: it never acts
}

} // namespace mk
