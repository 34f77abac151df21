#include "towers/InvenTower.h"

namespace mk {

void InvenTower::SetTowerData(const TowerData& td, int num, bool /*isStart*/) {
    myTowerData = td;
    deckNum = num;
}
void InvenTower::SetPattern() {}
void InvenTower::SetCardState() {}
void InvenTower::SetFirstPatternSprite() {}
void InvenTower::SetSecondPatterSprite() {}
void InvenTower::CheckCostEnough() {}
void InvenTower::SetShootRange() {}
void InvenTower::RangeOn(bool /*on*/) {}
void InvenTower::OnDragStart() {
    DragItem::OnDragStart();
}
void InvenTower::OnDragMove(Vector2 delta) {
    DragItem::OnDragMove(delta);
}
void InvenTower::OnDragRelease(GameObject* surface) {
    DragItem::OnDragRelease(surface);
}
void InvenTower::DumpState(nlohmann::json& /*out*/) const {}
bool InvenTower::Pay() {
    return false;
}

} // namespace mk
