#include "towers/InvenTower.h"

#include "HandBoard.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "towers/TowerLevelUpBtn.h"

#include <gtest/gtest.h>

namespace mk::test {
namespace {

class InvenTowerTest : public HandBoard {
protected:
    InvenTowerTest() { ChooseHome(); }

    bool Pickable(int i) const { return Card(i)->Owner().GetComponent<BoxCollider2D>()->Enabled(); }
    Color CostColour(int i) const { return Card(i)->towerCostText->color; }
    int TowersOnBoard() const { return static_cast<int>(manager->towerList.size()); }
};

TEST_F(InvenTowerTest, ADeckOfOneTowerDealsOnlyThatTower) {
    data->deckTowerNumDic[0].assign(8, 6);
    for (int round = 0; round < 5; ++round) {
        manager->SetInvenStart();
        for (int i = 0; i <= kHandCards; ++i)
            EXPECT_EQ(Card(i)->myTowerData.number, 6);
    }
    // Every card shows its cost and the frame of its grade; only the preview shows its face.
    EXPECT_EQ(Card(1)->towerCostText->Text(), "10");
    EXPECT_EQ(Card(1)->towerFrame[0]->SpriteName(), "Sprite_Frame_Normal");
    EXPECT_EQ(Card(1)->towerIcon[0]->SpriteName(), "Tower_Attack_Bomb_00");
    EXPECT_TRUE(Card(1)->towerObj[0]->ActiveSelf());
    EXPECT_FALSE(Card(0)->towerObj[0]->ActiveSelf());
    EXPECT_TRUE(Card(0)->towerObj[2]->ActiveSelf());
}

TEST_F(InvenTowerTest, ACardCanBePickedUpOnlyWhileTheElixirCoversItsCost) {
    SetCard(1, 0); // costs 10
    SetElixir(10);
    EXPECT_TRUE(Pickable(1));
    EXPECT_EQ(CostColour(1), Card(1)->textColor[0]);
    SetElixir(9);
    EXPECT_FALSE(Pickable(1));
    EXPECT_FALSE(Card(1)->IsAffordable());
    EXPECT_EQ(CostColour(1), Card(1)->textColor[1]);
    EXPECT_NE(Card(1)->textColor[0], Card(1)->textColor[1]);
}

TEST_F(InvenTowerTest, ACardOnAFreeBoardSlotBecomesATowerThereForItsCost) {
    SetElixir(30);
    SetCard(1, 1); // costs 20
    const int next = Card(0)->myTowerData.number;
    DragCard(1, &slots[0]->Owner());
    BaseTower* tower = slots[0]->myBaseTower.Get();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->myTowerData.number, 1);
    EXPECT_EQ(tower->Owner().Position(), slots[0]->Owner().Position());
    EXPECT_TRUE(manager->HasTower(tower));
    EXPECT_FLOAT_EQ(Elixir(), 10);
    // The used card takes the preview's tower.
    EXPECT_EQ(Card(1)->myTowerData.number, next);
    EXPECT_TRUE(Card(1)->towerObj[0]->ActiveSelf());
    EXPECT_FALSE(Card(1)->towerObj[1]->ActiveSelf());
}

TEST_F(InvenTowerTest, DropsThatPlaceNothingCostNothingAndSendTheCardBack) {
    Place(slots[1], 0, 0);
    SetElixir(50);
    SetCard(1, 2);
    const Vector3 rest{0, 20, 0}; // the card's place in the hand
    struct Case {
        const char* what;
        GameObject* surface;
    };
    const Case cases[] = {
        {"an occupied slot", &slots[1]->Owner()},
        {"a storage slot", &storage->Owner()},
        {"empty space", nullptr},
        {"a red candidate", &homes[1]->Owner()},
        {"the home", &Home()->Owner()},
        {"another tower", &slots[1]->myBaseTower->Owner()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragCard(1, c.surface);
        EXPECT_FLOAT_EQ(Elixir(), 50);
        EXPECT_EQ(TowersOnBoard(), 1);
        EXPECT_EQ(Card(1)->myTowerData.number, 2);
        EXPECT_EQ(Card(1)->Owner().LocalPosition(), rest);
        EXPECT_TRUE(Card(1)->towerObj[0]->ActiveSelf());
        EXPECT_FALSE(Card(1)->towerObj[1]->ActiveSelf());
        EXPECT_FALSE(storage->haveTower);
    }
}

TEST_F(InvenTowerTest, ACardMergesOnlyIntoAnEqualTowerAtTheBaseLevel) {
    BaseTower* atZero = Place(slots[0], 3, 0);
    BaseTower* atOne = Place(slots[1], 3, 1);
    SetElixir(1000);
    SetCard(1, 3);
    DragCard(1, &atOne->Owner());
    EXPECT_EQ(atOne->mergeLevel, 1);
    EXPECT_FLOAT_EQ(Elixir(), 1000);

    SetCard(1, 3);
    DragCard(1, &atZero->Owner());
    EXPECT_EQ(atZero->mergeLevel, 1);
    EXPECT_FLOAT_EQ(Elixir(), 990);
    EXPECT_EQ(TowersOnBoard(), 2); // merged, nothing placed

    // After the base level rises to 1 the cards merge only into towers at level 1.
    manager->BaseTowerLevelUp();
    ASSERT_EQ(manager->baseTowerLevel, 1);
    const float before = Elixir();
    BaseTower* atZeroAgain = Place(slots[2], 3, 0);
    SetCard(1, 3);
    DragCard(1, &atZeroAgain->Owner());
    EXPECT_EQ(atZeroAgain->mergeLevel, 0);
    SetCard(1, 3);
    DragCard(1, &atOne->Owner());
    EXPECT_EQ(atOne->mergeLevel, 2);
    EXPECT_FLOAT_EQ(Elixir(), before - 10);
}

TEST_F(InvenTowerTest, ACardPlacedAtBaseLevelTwoGivesATowerAtLevelTwoShownAsLv3) {
    SetElixir(20);
    manager->BaseTowerLevelUp();
    SetElixir(80);
    manager->BaseTowerLevelUp();
    ASSERT_EQ(manager->baseTowerLevel, 2);
    EXPECT_EQ(Card(1)->levelText->Text(), "3");
    EXPECT_EQ(Card(0)->levelText->Text(), "3");
    SetElixir(100);
    SetCard(1, 0);
    EXPECT_EQ(Card(1)->towerIcon[0]->SpriteName(), "Tower_Attack_Nomal_02");
    DragCard(1, &slots[0]->Owner());
    BaseTower* tower = slots[0]->myBaseTower.Get();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->mergeLevel, 2);
}

TEST_F(InvenTowerTest, TheBaseLevelRisesOnlyWhenTheElixirCoversThePrice) {
    SetElixir(20);
    manager->BaseTowerLevelUp();
    ASSERT_EQ(manager->baseTowerLevel, 1);
    SetElixir(79);
    manager->BaseTowerLevelUp();
    EXPECT_EQ(manager->baseTowerLevel, 1);
    EXPECT_FLOAT_EQ(Elixir(), 79);
    EXPECT_EQ(Home()->mergeLevel, 1);
    SetElixir(80);
    manager->BaseTowerLevelUp();
    EXPECT_EQ(manager->baseTowerLevel, 2);
    EXPECT_FLOAT_EQ(Elixir(), 0);
    EXPECT_EQ(Home()->mergeLevel, 2);
}

TEST_F(InvenTowerTest, TheUpgradeButtonTapRaisesTheBaseLevel) {
    SetElixir(20);
    ASSERT_TRUE(upgrade.button->ActiveSelf());
    upgrade.button->GetComponent<TowerLevelUpBtn>()->OnTap();
    EXPECT_EQ(manager->baseTowerLevel, 1);
    EXPECT_FALSE(upgrade.button->ActiveSelf());
}

// A card refilled from the preview is judged for its new tower at once, and a drop the elixir
// does not cover places nothing: elixir never goes below zero.
TEST_F(InvenTowerTest, ARefilledCardIsJudgedForItsNewTowerAndElixirNeverGoesBelowZero) {
    SetElixir(25);
    SetCard(1, 2);                                           // costs 5
    Card(0)->SetTowerData(data->towerDataList[1], 1, false); // the preview: costs 20
    ASSERT_TRUE(Pickable(1));
    DragCard(1, &slots[0]->Owner());
    ASSERT_FLOAT_EQ(Elixir(), 20);
    ASSERT_EQ(Card(1)->myTowerData.number, 1);
    EXPECT_TRUE(Pickable(1)); // 20 covers 20
    SetElixir(19);
    EXPECT_FALSE(Pickable(1));

    // Refilled while the elixir is short: not pickable before any change of elixir.
    SetCard(2, 2);
    Card(0)->SetTowerData(data->towerDataList[1], 1, false);
    DragCard(2, &slots[1]->Owner()); // 19 - 5 = 14 left, card 2 now costs 20
    ASSERT_FLOAT_EQ(Elixir(), 14);
    EXPECT_FALSE(Pickable(2));

    // Dropped anyway (as a stale pick would be): nothing placed, nothing paid.
    DragCard(2, &slots[2]->Owner());
    EXPECT_FALSE(slots[2]->haveTower);
    EXPECT_FLOAT_EQ(Elixir(), 14);
    EXPECT_GE(Elixir(), 0);
    EXPECT_EQ(Card(2)->myTowerData.number, 1);
}

TEST_F(InvenTowerTest, ADealtHandIsJudgedAtOnceAndAgainWhenTheStartUpHasResetTheElixir) {
    data->deckTowerNumDic[0].assign(8, 1); // every card costs 20
    data->elixir = 10;
    manager->SetInvenStart();
    for (int i = 1; i <= kHandCards; ++i)
        EXPECT_FALSE(Pickable(i));
    // The battle's start-up sets the elixir after dealing, without a change of resources.
    data->elixir = 20;
    engine.RunFrame(0.02f);
    for (int i = 1; i <= kHandCards; ++i)
        EXPECT_TRUE(Pickable(i));
}

TEST_F(InvenTowerTest, ARangeShowsWhileDraggedScaledByTheBoardZoomButNotForDefenceCards) {
    SetElixir(100);
    SetCard(1, 0);
    boardCamera->orthographicSize = 1500;
    InvenTower* card = Card(1);
    card->OnDragStart();
    card->OnDragMove({0, 100});
    EXPECT_TRUE(card->rangeSprite[0]->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(card->rangeSprite[0]->Width(), 200); // 300 / 1.5
    EXPECT_FLOAT_EQ(card->rangeSprite[1]->Width(), 220);
    EXPECT_EQ(card->Owner().Parent(), card->uiRoot.Get());
    card->OnDragRelease(nullptr);
    EXPECT_FALSE(card->rangeSprite[0]->Owner().ActiveSelf());

    SetCard(1, 4); // a Defence tower
    card->OnDragStart();
    card->OnDragMove({0, 100});
    EXPECT_FALSE(card->rangeSprite[0]->Owner().ActiveSelf());
    card->OnDragRelease(nullptr);
}

TEST_F(InvenTowerTest, TwoPartPicturesFollowTheLevelOnTheTopForACrusherAndOnTheBaseOtherwise) {
    data->pattern2_TowerNum = {5, 1};
    SetCard(1, 5); // dagger
    EXPECT_EQ(Card(1)->patternNum, 1);
    EXPECT_TRUE(Card(1)->patternObj_2[0]->ActiveSelf());
    EXPECT_FALSE(Card(1)->patternObj_1[0]->ActiveSelf());
    EXPECT_EQ(Card(1)->towerIcon[0]->SpriteName(), "Tower_Attack_dagger_00");
    EXPECT_EQ(Card(1)->bottomIcon[0]->SpriteName(), "Tower_Attack_Base_00");
    SetElixir(20);
    manager->BaseTowerLevelUp();
    EXPECT_EQ(Card(1)->towerIcon[0]->SpriteName(), "Tower_Attack_dagger_01");
    EXPECT_EQ(Card(1)->bottomIcon[0]->SpriteName(), "Tower_Attack_Base_00");
    SetCard(1, 1); // Ice, two parts
    EXPECT_EQ(Card(1)->towerIcon[0]->SpriteName(), "Tower_Attack_Ice_00");
    EXPECT_EQ(Card(1)->bottomIcon[0]->SpriteName(), "Tower_Attack_Base_01");
}

// Through the finger: the card follows it with the tower drawn above it, and lands on the slot
// under the finger.
// The card's tower image is drawn above the finger, and the card drops where the image is:
// a finger that ends on the road below a free slot places the card on that slot. While the
// image is over a slot, the slot shows green where the card would go and red where not.
TEST_F(InvenTowerTest, ACardDropsWhereItsTowerImageIsDrawnAndTheSlotThereLightsUp) {
    SetElixir(30);
    SetCard(1, 0);
    SetCard(2, 1);
    for (int i = 0; i < 50; ++i)
        engine.RunFrame(0.02f); // the new cards slide in
    const Color rest = slots[2]->sprite_->color;
    const float lift = Card(1)->towerObj[1]->Position().y - Card(1)->Owner().Position().y;
    ASSERT_GT(lift, 100);
    auto cardAt = [&](int i) {
        const Vector3 p = Card(i)->Owner().Position();
        return Screen({p.x, p.y});
    };
    // The finger ends on empty board below slot 2; the image is over slot 2.
    const Vector2 below = Screen({kSlotAt[2].x, kSlotAt[2].y - lift});
    ASSERT_EQ(router.Raycast(engine, below), nullptr);
    FingerTo(cardAt(1), below);
    EXPECT_NEAR(Card(1)->towerObj[1]->Position().y, kSlotAt[2].y, 2);
    EXPECT_EQ(slots[2]->CurrentDropHint(), DropHint::Takes);
    EXPECT_EQ(slots[2]->sprite_->color, Color::FromHex(BaseSlot::kTakesColor));
    float before = Elixir();
    FingerUp(below);
    ASSERT_TRUE(slots[2]->haveTower);
    EXPECT_EQ(slots[2]->myBaseTower->myTowerData.number, 0);
    EXPECT_FLOAT_EQ(before - Elixir(), 10); // the card's cost
    EXPECT_EQ(slots[2]->CurrentDropHint(), DropHint::None);
    EXPECT_EQ(slots[2]->sprite_->color, rest);

    // Another tower's card over the tower now on slot 2: red, and the drop places nothing.
    FingerTo(cardAt(2), below);
    EXPECT_EQ(slots[2]->CurrentDropHint(), DropHint::Refuses);
    EXPECT_EQ(slots[2]->sprite_->color, Color::FromHex(BaseSlot::kRefusesColor));
    // Moving on to slot 3 lights that one and gives slot 2 its colour back.
    const Vector2 belowNext = Screen({kSlotAt[3].x, kSlotAt[3].y - lift});
    engine.GetInput().PushTouchMove(0, belowNext);
    engine.RunFrame(0.02f);
    EXPECT_EQ(slots[2]->CurrentDropHint(), DropHint::None);
    EXPECT_EQ(slots[2]->sprite_->color, rest);
    EXPECT_EQ(slots[3]->CurrentDropHint(), DropHint::Takes);
    engine.GetInput().PushTouchMove(0, below);
    engine.RunFrame(0.02f);
    before = Elixir();
    FingerUp(below);
    EXPECT_EQ(slots[2]->myBaseTower->myTowerData.number, 0);
    EXPECT_FALSE(slots[3]->haveTower);
    EXPECT_FLOAT_EQ(Elixir(), before); // nothing paid
    EXPECT_EQ(slots[2]->CurrentDropHint(), DropHint::None);
    EXPECT_EQ(slots[3]->CurrentDropHint(), DropHint::None);
}

// The finger itself on a free slot with the image above it, over nothing, places nothing.
TEST_F(InvenTowerTest, AFingerOnASlotWithTheImageOverNothingPlacesNothing) {
    SetElixir(10);
    SetCard(1, 0);
    for (int i = 0; i < 50; ++i)
        engine.RunFrame(0.02f); // the new card slides in
    const Vector3 card = Card(1)->Owner().Position();
    const Vector2 onSlot = Screen({kSlotAt[2].x, kSlotAt[2].y});
    FingerTo(Screen({card.x, card.y}), onSlot);
    EXPECT_GT(Card(1)->towerObj[1]->Position().y, kSlotAt[2].y + 60);
    const float before = Elixir();
    FingerUp(onSlot);
    EXPECT_FALSE(slots[2]->haveTower);
    EXPECT_FLOAT_EQ(Elixir(), before);
}

} // namespace
} // namespace mk::test
