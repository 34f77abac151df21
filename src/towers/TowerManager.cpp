#include "towers/TowerManager.h"

namespace mk {

void TowerManager::SetInvenStart() {}
void TowerManager::SetInven(int /*invenNum*/) {}
void TowerManager::SetTower(GameObject& /*slot*/, int /*num*/, int /*invenNum*/) {}
void TowerManager::CheckCost() {}
void TowerManager::BaseTowerLevelUp() {}
int TowerManager::NextLevelCost() const {
    return 0;
}
void TowerManager::AddTower(BaseTower* /*bt*/) {}
void TowerManager::RemoveTower(BaseTower* /*bt*/) {}
bool TowerManager::HasTower(const BaseTower* /*bt*/) const {
    return false;
}
void TowerManager::OnCreate() {
    Claim(this);
}
void TowerManager::OnDestroy() {
    Release(this);
}
void TowerManager::DumpState(nlohmann::json& /*out*/) const {}
TowerManager::Draw TowerManager::DrawTower() const {
    return {};
}

} // namespace mk
