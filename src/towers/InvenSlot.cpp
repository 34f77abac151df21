#include "towers/InvenSlot.h"

namespace mk {

void InvenSlot::TowerDrag(bool /*on*/) {}
void InvenSlot::ResetCard(const TowerData& /*td*/) {}

} // namespace mk
