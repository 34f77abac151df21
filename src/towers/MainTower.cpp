#include "towers/MainTower.h"

namespace mk {

void MainTower::OnStart() {
    BaseTower::OnStart();
}
void MainTower::TowerMerge() {
    BaseTower::TowerMerge();
}
void MainTower::ChangeHealth(float value) {
    BaseTower::ChangeHealth(value);
}
void MainTower::TowerAction() {
    BaseTower::TowerAction();
}
void MainTower::InitBaseTowerData() {}
void MainTower::SetUpgradeButton(float /*elixir*/) {}
void MainTower::SetUpgradeText() {}
Routine MainTower::ResultPopDelay() {
    co_return;
}
void MainTower::DumpState(nlohmann::json& out) const {
    BaseTower::DumpState(out);
}

} // namespace mk
