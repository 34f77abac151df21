/*
 * The member pointer picks the buff that the range pass offers.
 */
#include "towers/PowerBuffTower.h"

namespace mk {

void PowerBuffTower::TowerAction() {
    OfferBuffInRange(&BaseTower::PowerBuff);
}

} // namespace mk
