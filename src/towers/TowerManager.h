#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"

#include <string_view>
#include <vector>

namespace mk {

class BaseTower;
class GameObject;
class InvenTower;
struct TowerData;

// The battle's hand and placement: deals and refills the cards, places towers from the pools,
// keeps the registry of live towers and raises the battle's base level (the level of newly
// placed towers, of card merges and of the home). One per battle scene: the first keeps the
// place.
class TowerManager : public Component,
                     public SingleInstance<TowerManager, InstanceRule::FirstKeeps> {
public:
    static constexpr std::string_view kCheckAfterDeal = "CheckCostAfterDeal";
    // Highest base level: the home's fourth upgrade (shown LV.5).
    static constexpr int kMaxBaseLevel = 4;

    int baseTowerLevel = 0; // scene data at first; only rises
    float towerCost = 0;
    // Every tower on the board that has been initialised and has not broken or merged away.
    std::vector<Ref<BaseTower>> towerList;
    bool fullInven = false;
    // Scene data: entry 0 is the preview of the next card, entries 1 and up the hand.
    std::vector<Ref<InvenTower>> invenTowerArr;

    // Deals every card, the preview included, then lets each card of the hand check whether
    // the elixir covers it.
    void SetInvenStart();
    // Card invenNum takes the preview's tower; the preview draws a new one.
    void SetInven(int invenNum);
    // Places a tower of deck slot `num` on `slot`, then refills card invenNum.
    void SetTower(GameObject& slot, int num, int invenNum);
    // Every card of the hand re-checks whether the elixir covers it.
    void CheckCost();
    // The in-battle upgrade of the home: does nothing at the top level or with too little
    // elixir; otherwise raises the base level, has the home merge and charges the price.
    void BaseTowerLevelUp();
    // The price of the next base level (20 x L x L for L = the next level).
    int NextLevelCost() const;
    void AddTower(BaseTower* bt);
    void RemoveTower(BaseTower* bt);
    bool HasTower(const BaseTower* bt) const;

    void OnCreate() override;
    void OnDestroy() override;
    void DumpState(DumpWriter& out) const override;

private:
    // A deck slot drawn at random and its tower's row.
    struct Draw {
        int deckNum = 0;
        const TowerData* tower = nullptr;
    };
    Draw DrawTower() const;
    // Waits for the next resumption step (after every start hook of the frame), then CheckCost.
    Routine CheckCostNextStep();
};

} // namespace mk
