#include "towers/MatTower.h"

namespace mk {

void MatTower::TowerAction() {}

} // namespace mk
