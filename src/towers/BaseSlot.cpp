#include "towers/BaseSlot.h"

namespace mk {

void BaseSlot::SetHome() {}
void BaseSlot::SetNoneHome() {}
void BaseSlot::SetBaseTower(bool set, BaseTower* /*bs*/) {
    haveTower = set;
}
void BaseSlot::TowerDrag(bool /*on*/) {}
void BaseSlot::OnCreate() {}
void BaseSlot::OnStart() {}
void BaseSlot::OnTap() {}
void BaseSlot::OnBecameInvisible() {}
void BaseSlot::OnBecameVisible() {}
void BaseSlot::DumpState(nlohmann::json& /*out*/) const {}
void BaseSlot::TakeOwnParts() {}

} // namespace mk
