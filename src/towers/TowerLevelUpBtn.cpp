#include "towers/TowerLevelUpBtn.h"

namespace mk {

void TowerLevelUpBtn::OnTap() {}

} // namespace mk
