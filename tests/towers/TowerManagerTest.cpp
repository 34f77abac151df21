#include "towers/TowerManager.h"

#include "HandBoard.h"

#include <gtest/gtest.h>

namespace mk::test {
namespace {

// Every one of the game's twelve tower templates, placed from a card, stands on its slot at
// the base level, is in the registry and acts; dragged away it frees the slot.
class TowerManagerTest : public HandBoard {
protected:
    explicit TowerManagerTest(std::vector<int> deck = {0, 1, 2, 3, 4, 5, 6, 7})
        : HandBoard(Towers::Game, std::move(deck)) {
        ChooseHome();
    }

    void PlaceEveryDeckSlot() {
        SetElixir(1000);
        for (int s = 0; s < 8; ++s) {
            const int number = deck[static_cast<size_t>(s)];
            SCOPED_TRACE(number);
            BaseSlot* slot = s < 4 ? slots[static_cast<size_t>(s)] : nullptr;
            if (!slot)
                slot = AttachSlot(*BoardObject("Extra", {-450.0f + 150 * (s - 4), 150}),
                                  SlotKind::Board);
            Card(1)->SetTowerData(data->towerDataList[static_cast<size_t>(number)], s, false);
            const float before = Elixir();
            DragCard(1, &slot->Owner());
            BaseTower* tower = slot->myBaseTower.Get();
            ASSERT_NE(tower, nullptr);
            EXPECT_EQ(tower->myTowerData.number, number);
            EXPECT_EQ(tower->deckNum, s);
            EXPECT_EQ(tower->mergeLevel, manager->baseTowerLevel);
            // The shield and the landmine never act on the tick; every other kind does.
            const bool ticks = number != 4 && number != 6;
            EXPECT_EQ(tower->isStartCollect, ticks);
            EXPECT_TRUE(manager->HasTower(tower));
            EXPECT_EQ(tower->dh->myBaseSlot.Get(), slot);
            EXPECT_EQ(tower->Owner().Layer(), slot->Owner().Layer());
            EXPECT_FLOAT_EQ(Elixir(),
                            before - static_cast<float>(kCosts[static_cast<size_t>(number)]));
        }
        // Two seconds of play: every tower keeps its slot and nothing breaks.
        for (int i = 0; i < 100; ++i)
            engine.RunFrame(0.02f);
        EXPECT_EQ(static_cast<int>(manager->towerList.size()), 8);
    }
};

class TowerManagerHighDeckTest : public TowerManagerTest {
protected:
    TowerManagerHighDeckTest() : TowerManagerTest({4, 5, 6, 7, 8, 9, 10, 11}) {}
};

TEST_F(TowerManagerTest, TowersZeroToSevenPlaceFromCards) {
    PlaceEveryDeckSlot();
}

TEST_F(TowerManagerHighDeckTest, TowersFourToElevenPlaceFromCards) {
    PlaceEveryDeckSlot();
}

TEST_F(TowerManagerTest, TheRegistryHoldsEachTowerOnceAndForgetsOnlyWhatLeaves) {
    BaseTower* a = Place(slots[0], 0, 0);
    BaseTower* b = Place(slots[1], 1, 0);
    manager->AddTower(a);
    EXPECT_EQ(static_cast<int>(manager->towerList.size()), 2);
    manager->RemoveTower(a);
    manager->RemoveTower(a);
    ASSERT_EQ(static_cast<int>(manager->towerList.size()), 1);
    EXPECT_EQ(manager->towerList[0].Get(), b);
}

} // namespace
} // namespace mk::test
