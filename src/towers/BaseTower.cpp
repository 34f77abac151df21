#include "towers/BaseTower.h"

#include <nlohmann/json.hpp>

namespace mk {

void BaseTower::OnStart() {}
void BaseTower::InitTower(const TowerData& td) {
    myTowerData = td;
}
void BaseTower::OnFixedStep() {}
void BaseTower::AddTower(BaseTower*) {}
void BaseTower::TowerMerge() {}
void BaseTower::TowerReset(int level) {
    mergeLevel = level;
}
void BaseTower::SetSlotState(bool inven) {
    isStartCollect = !inven;
}
float BaseTower::GetPower() const {
    return towerDamage * powerBuffPer;
}
float BaseTower::GetSpeed() const {
    return 1.0f / (towerSpeed * speedBuffPer);
}
void BaseTower::ChangeHealth(float) {}
void BaseTower::ReturnPool() {}
void BaseTower::PowerBuff(bool, int, float) {}
void BaseTower::SpeedrBuff(bool, int, float) {}
void BaseTower::RangeOn(bool) {}
void BaseTower::SetShootRange() {}
void BaseTower::PlayAnim(std::string_view) {}
void BaseTower::CloseTowerState() {}
Routine BaseTower::UpdateTarget() {
    co_return;
}
Routine BaseTower::UpdateMultiTarget() {
    co_return;
}
void BaseTower::TowerAction() {}
void BaseTower::OnPress(bool) {}
Routine BaseTower::OpenTowerState() {
    co_return;
}
Routine BaseTower::ReturnPoolDelay() {
    co_return;
}
std::string BaseTower::PictureName() const {
    return {};
}
std::string BaseTower::HealthText() const {
    return {};
}
void BaseTower::DumpState(nlohmann::json&) const {}
void BaseTower::UpdateLevelLabels() {}
void BaseTower::UpdateHealthWidgets() {}

} // namespace mk
