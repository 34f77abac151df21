#include "towers/TowerManager.h"

#include "battle/GameController.h"
#include "battle/PoolManager.h"
#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "towers/BaseTower.h"
#include "towers/InvenTower.h"

#include <algorithm>

namespace mk {

namespace {

// A tower from the pool joins the layer of the board it is placed on, with all its parts.
void JoinLayer(GameObject& object, int layer) {
    if (object.Layer() == layer)
        return;
    object.SetLayer(layer);
    for (GameObject* child : object.Children())
        JoinLayer(*child, layer);
}

} // namespace

void TowerManager::OnCreate() {
    Claim(this);
}

void TowerManager::OnDestroy() {
    Release(this);
}

TowerManager::Draw TowerManager::DrawTower() const {
    const DataManager& data = *DataManager::instance;
    Draw draw;
    draw.deckNum = GetEngine().GetRandom().Range(0, DataManager::kDeckSlots);
    draw.tower = &data.towerDataList[data.ReturnDeckTowerNum(draw.deckNum)];
    return draw;
}

void TowerManager::SetInvenStart() {
    for (const Ref<InvenTower>& entry : invenTowerArr) {
        if (InvenTower* card = entry.Get()) {
            const Draw draw = DrawTower();
            card->SetTowerData(*draw.tower, draw.deckNum, false);
        }
    }
    // A fresh hand shows at once which cards the elixir covers; it does not wait for the
    // first change of elixir. The battle's start-up resets the elixir after dealing, without
    // a change of resources, so the hand is judged once more when the start-up is through.
    CheckCost();
    StartRoutine(kCheckAfterDeal, CheckCostNextStep());
}

Routine TowerManager::CheckCostNextStep() {
    co_await NextFrame();
    CheckCost();
}

void TowerManager::SetInven(int invenNum) {
    InvenTower* preview = invenTowerArr[0].Get();
    InvenTower* card = invenTowerArr[static_cast<size_t>(invenNum)].Get();
    const TowerData next = preview->myTowerData;
    card->SetTowerData(next, preview->deckNum, false);
    const Draw draw = DrawTower();
    preview->SetTowerData(*draw.tower, draw.deckNum, false);
}

void TowerManager::SetTower(GameObject& slot, int num, int invenNum) {
    BaseTower* tower = PoolManager::GetObject(num);
    tower->TowerReset(baseTowerLevel);
    GameObject& object = tower->Owner();
    object.SetParent(&slot, KeepWorld::No);
    object.SetPosition(slot.Position());
    object.SetLocalScale(Vector3::One());
    JoinLayer(object, slot.Layer());
    const DataManager& data = *DataManager::instance;
    tower->InitTower(data.towerDataList[data.ReturnDeckTowerNum(num)]);
    SetInven(invenNum);
}

void TowerManager::CheckCost() {
    for (size_t i = 1; i < invenTowerArr.size(); ++i)
        if (InvenTower* card = invenTowerArr[i].Get())
            card->CheckCostEnough();
}

int TowerManager::NextLevelCost() const {
    const int next = baseTowerLevel + 1;
    return GameController::instance->ReturnUpCost() * next * next;
}

void TowerManager::BaseTowerLevelUp() {
    // The home has four upgrades; at the last one its price reads "MAX" and nothing is sold.
    if (baseTowerLevel >= kMaxBaseLevel)
        return;
    const int next = baseTowerLevel + 1;
    const int cost = NextLevelCost();
    if (DataManager::instance->GetResources(ResourceEnum::Elixir) < static_cast<float>(cost))
        return;
    baseTowerLevel = next;
    GameController::instance->MainLevelUp(next);
    for (const Ref<InvenTower>& entry : invenTowerArr)
        if (InvenTower* card = entry.Get())
            card->SetCardState();
}

void TowerManager::AddTower(BaseTower* bt) {
    if (!HasTower(bt))
        towerList.emplace_back(bt);
}

void TowerManager::RemoveTower(BaseTower* bt) {
    auto it = std::find(towerList.begin(), towerList.end(), Ref<BaseTower>(bt));
    if (it != towerList.end())
        towerList.erase(it);
}

bool TowerManager::HasTower(const BaseTower* bt) const {
    for (const Ref<BaseTower>& entry : towerList)
        if (entry.Get() == bt)
            return true;
    return false;
}

void TowerManager::DumpState(DumpWriter& out) const {
    out.Set("baseTowerLevel", baseTowerLevel);
    out.Set("towerList", static_cast<int>(towerList.size()));
    out.Set("nextLevelCost", GameController::instance ? NextLevelCost() : 0);
}

} // namespace mk
