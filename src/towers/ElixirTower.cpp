#include "towers/ElixirTower.h"

namespace mk {

void ElixirTower::TowerAction() {}

} // namespace mk
