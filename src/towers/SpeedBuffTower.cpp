/*
 * The member pointer picks the buff that the range pass offers.
 */
#include "towers/SpeedBuffTower.h"

namespace mk {

void SpeedBuffTower::TowerAction() {
    OfferBuffInRange(&BaseTower::SpeedrBuff);
}

} // namespace mk
