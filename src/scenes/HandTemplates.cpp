#include "scenes/HandTemplates.h"

namespace mk {

BaseSlot* AttachSlot(GameObject& /*slot*/, SlotKind /*kind*/) {
    return nullptr;
}
HomeUpgradeButton BuildHomeUpgradeButton(GameObject& /*parent*/, Vector2 /*at*/) {
    return {};
}
BaseSlot* AttachHomeCandidate(GameObject& /*slot*/, const HomeUpgradeButton& /*upgrade*/) {
    return nullptr;
}
TowerManager* BuildHand(GameObject& /*parent*/, GameObject& /*dragRoot*/) {
    return nullptr;
}

} // namespace mk
