#include "towers/DragHandler.h"

#include "HandBoard.h"
#include "battle/PoolManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/Sprite.h"
#include "towers/InvenSlot.h"

#include <gtest/gtest.h>

namespace mk::test {
namespace {

class DragHandlerTest : public HandBoard {
protected:
    DragHandlerTest() { ChooseHome(); }

    static Vector3 At(const BaseSlot* slot) { return slot->Owner().Position(); }
    static Vector3 At(const BaseTower* tower) { return tower->Owner().Position(); }
};

TEST_F(DragHandlerTest, ATowerDroppedOnAFreeSlotMovesThereAndFreesItsOldSlot) {
    BaseTower* tower = Place(slots[0], 0, 0);
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(slots[0]->haveTower);
    DragTower(tower, &slots[1]->Owner());
    EXPECT_FALSE(slots[0]->haveTower);
    EXPECT_EQ(slots[0]->myBaseTower.Get(), nullptr);
    EXPECT_TRUE(slots[1]->haveTower);
    EXPECT_EQ(slots[1]->myBaseTower.Get(), tower);
    EXPECT_EQ(tower->Owner().Parent(), &slots[1]->Owner());
    EXPECT_EQ(At(tower), At(slots[1])); // snapped onto the slot
    EXPECT_EQ(tower->dh->myBaseSlot.Get(), slots[1]);
}

TEST_F(DragHandlerTest, EqualTowersAtEqualLevelsMergeAndTheDraggedOneLeavesTheBoard) {
    struct Case {
        int targetLevel;
        int draggedLevel;
        int targetDeck;
        int draggedDeck;
        bool merges;
    };
    const Case cases[] = {
        {3, 3, 0, 0, true},  // same tower, equal levels
        {3, 4, 0, 0, false}, // levels differ
        {9, 9, 0, 0, false}, // the receiving tower is past 8
        {8, 8, 0, 0, true},  // 8 is the last level that merges
        {2, 2, 0, 1, false}, // another tower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targetLevel << "/" << c.draggedLevel);
        BaseTower* target = Place(slots[0], c.targetDeck, c.targetLevel);
        BaseTower* dragged = Place(slots[1], c.draggedDeck, c.draggedLevel);
        DragTower(dragged, &target->Owner());
        if (c.merges) {
            EXPECT_EQ(target->mergeLevel, c.targetLevel + 1);
            EXPECT_FALSE(dragged->Owner().ActiveSelf()); // back in its pool
            EXPECT_FALSE(manager->HasTower(dragged));
            EXPECT_FALSE(slots[1]->haveTower);
        } else {
            EXPECT_EQ(target->mergeLevel, c.targetLevel);
            EXPECT_EQ(dragged->mergeLevel, c.draggedLevel);
            EXPECT_TRUE(dragged->Owner().ActiveSelf());
            EXPECT_EQ(dragged->Owner().Parent(), &slots[1]->Owner());
            EXPECT_EQ(At(dragged), At(slots[1]));
            EXPECT_TRUE(slots[1]->haveTower);
        }
        EXPECT_TRUE(slots[0]->haveTower);
        // Clear the board for the next case.
        for (BaseTower* t : {target, dragged})
            if (t->Owner().ActiveSelf())
                PoolManager::ReturnObject(t, t->deckNum);
        ASSERT_FALSE(slots[0]->haveTower || slots[1]->haveTower);
    }
}

TEST_F(DragHandlerTest, DropsThatPlaceNothingSendTheTowerBackOntoItsSlot) {
    BaseTower* tower = Place(slots[0], 0, 0);
    Place(slots[1], 1, 0);
    struct Case {
        const char* what;
        GameObject* surface;
    };
    const Case cases[] = {
        {"empty space", nullptr},
        {"its own slot", &slots[0]->Owner()},
        {"an occupied slot", &slots[1]->Owner()},
        {"the home", &Home()->Owner()},
        {"a red candidate", &homes[1]->Owner()},
        {"the board itself", board},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragTower(tower, c.surface);
        EXPECT_EQ(tower->Owner().Parent(), &slots[0]->Owner());
        EXPECT_EQ(At(tower), At(slots[0]));
        EXPECT_TRUE(slots[0]->haveTower);
        EXPECT_EQ(slots[0]->myBaseTower.Get(), tower);
        EXPECT_EQ(Home()->mergeLevel, 0);
    }
}

// A broken tower stays on its slot for a second before it goes back to its pool; merging into
// it then would lose both towers.
TEST_F(DragHandlerTest, ABrokenTowerTakesNoMerge) {
    BaseTower* broken = Place(slots[0], 0, 0);
    BaseTower* dragged = Place(slots[1], 0, 0);
    broken->ChangeHealth(-broken->towerMaxHp);
    ASSERT_LE(broken->towerHP, 0);
    DragTower(dragged, &broken->Owner());
    EXPECT_EQ(broken->mergeLevel, 0);
    EXPECT_TRUE(dragged->Owner().ActiveSelf());
    EXPECT_EQ(slots[1]->myBaseTower.Get(), dragged);

    SetElixir(50);
    SetCard(1, 0);
    DragCard(1, &broken->Owner());
    EXPECT_EQ(broken->mergeLevel, 0);
    EXPECT_FLOAT_EQ(Elixir(), 50);
}

TEST_F(DragHandlerTest, TheHomePanelClosesOnASlotTapAndOnACardDrag) {
    GameObject* panel = Home()->statePanel.Get();
    ASSERT_NE(panel, nullptr);
    auto open = [&] {
        Home()->OnPress(true);
        for (int i = 0; i < 30; ++i)
            engine.RunFrame(0.02f);
        Home()->OnPress(false);
        ASSERT_TRUE(panel->ActiveSelf()); // the home's panel stays open after release
    };
    open();
    slots[0]->OnTap();
    EXPECT_FALSE(panel->ActiveSelf());
    open();
    SetElixir(50);
    Card(1)->OnDragStart();
    EXPECT_FALSE(panel->ActiveSelf());
    Card(1)->OnDragRelease(nullptr);
}

TEST_F(DragHandlerTest, ATowerOnAStorageSlotRestsAndActsAgainBackOnTheBoard) {
    BaseTower* tower = Place(slots[0], 0, 0);
    EXPECT_TRUE(tower->isStartCollect);
    DragTower(tower, &storage->Owner());
    EXPECT_TRUE(storage->haveTower);
    EXPECT_FALSE(tower->isStartCollect);
    DragTower(tower, &slots[2]->Owner());
    EXPECT_FALSE(storage->haveTower);
    EXPECT_TRUE(tower->isStartCollect);
}

TEST_F(DragHandlerTest, ATowerGivenBackToItsPoolFreesItsSlot) {
    BaseTower* tower = Place(slots[0], 0, 0);
    PoolManager::ReturnObject(tower, tower->deckNum);
    EXPECT_FALSE(slots[0]->haveTower);
    EXPECT_EQ(slots[0]->myBaseTower.Get(), nullptr);
}

TEST_F(DragHandlerTest, TheChosenHomeIsOccupiedAndTheOtherCandidateTurnsRedAndTakesNothing) {
    EXPECT_TRUE(homes[0]->haveTower);
    EXPECT_EQ(homes[0]->Owner().Tag(), "IngameSlot");
    EXPECT_EQ(homes[1]->Owner().Tag(), "Attacker");
    EXPECT_EQ(homes[1]->sprite_->color, Color::FromHex("FF5151"));
    EXPECT_FALSE(homes[1]->home_->ActiveSelf());
    BaseTower* tower = Place(slots[0], 0, 0);
    DragTower(tower, &homes[1]->Owner());
    EXPECT_FALSE(homes[1]->haveTower);
    EXPECT_EQ(tower->Owner().Parent(), &slots[0]->Owner());
}

// Through the finger: the tower is drawn above the finger while dragged and drops where it is
// drawn. A slot out of every camera's view is neither drawn nor a drop surface, and comes back
// with the view.
TEST_F(DragHandlerTest, AFingerDragMovesATowerAndASlotOutOfViewTakesNoDrop) {
    BaseTower* tower = Place(slots[0], 0, 0);
    const Vector2 from = Screen(kSlotAt[0]);
    const Vector2 to = Screen({kSlotAt[3].x, kSlotAt[3].y - DragHandler::kLiftAboveFinger});
    FingerTo(from, to, 4);
    EXPECT_NEAR(At(tower).y, kSlotAt[3].y, 1); // drawn on slot 3, the finger below it
    FingerUp(to);
    EXPECT_EQ(slots[3]->myBaseTower.Get(), tower);
    EXPECT_EQ(At(tower), At(slots[3]));

    // Move the board camera so that slot 0 is out of view; slot 3 stays in view.
    boardCamera->Owner().SetPosition({530, 0, 0});
    engine.RunFrame(0.02f);
    EXPECT_FALSE(slots[0]->cd2D->Enabled());
    EXPECT_FALSE(slots[0]->sprite_->Enabled());
    EXPECT_TRUE(slots[3]->cd2D->Enabled());
    boardCamera->Owner().SetPosition({0, 0, 0});
    engine.RunFrame(0.02f);
    EXPECT_TRUE(slots[0]->cd2D->Enabled());
    EXPECT_TRUE(slots[0]->sprite_->Enabled());
}

// The finger ends on the road below a slot and the tower is drawn on it: the drop goes by the
// tower. While dragged, the slot under the tower shows whether it would take it: green for a
// free slot or an equal tower, red for an occupied one, nothing over its own slot.
TEST_F(DragHandlerTest, ATowerDropsWhereItIsDrawnAndTheSlotThereLightsUp) {
    BaseTower* tower = Place(slots[0], 0, 0);
    BaseTower* equal = Place(slots[1], 0, 0);
    Place(slots[2], 1, 0);
    auto below = [](Vector2 at) { return Vector2{at.x, at.y - DragHandler::kLiftAboveFinger}; };
    struct Case {
        const char* what;
        Vector2 drawnAt;
        BaseSlot* slot;
        DropHint hint;
    };
    const Case cases[] = {
        {"its own slot", kSlotAt[0], slots[0], DropHint::None},
        {"an equal tower", kSlotAt[1], slots[1], DropHint::Takes},
        {"another tower", kSlotAt[2], slots[2], DropHint::Refuses},
        {"a free slot", kSlotAt[3], slots[3], DropHint::Takes},
        {"the storage", kStorageAt, storage, DropHint::Takes},
        {"a red candidate", kHomeAt[1], homes[1], DropHint::Refuses},
    };
    const Vector2 from = Screen(kSlotAt[0]);
    const Vector2 road = Screen(below(kSlotAt[3]));
    ASSERT_EQ(router.Raycast(engine, road), nullptr);
    FingerTo(from, Screen(below(cases[0].drawnAt)), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.GetInput().PushTouchMove(0, Screen(below(c.drawnAt)));
        engine.RunFrame(0.02f);
        EXPECT_EQ(c.slot->CurrentDropHint(), c.hint);
        for (const Case& other : cases)
            if (other.slot != c.slot)
                EXPECT_EQ(other.slot->CurrentDropHint(), DropHint::None) << other.what;
    }
    engine.GetInput().PushTouchMove(0, road);
    engine.RunFrame(0.02f);
    FingerUp(road);
    EXPECT_EQ(slots[3]->myBaseTower.Get(), tower);
    EXPECT_FALSE(slots[0]->haveTower);
    EXPECT_EQ(slots[3]->CurrentDropHint(), DropHint::None);
    EXPECT_EQ(equal->mergeLevel, 0);
}

// Zoomed out to a board camera of size 1500, a board unit is two thirds of an interface unit
// on screen: the dragged tower still keeps up with the finger, lifted by the zoomed lift, and
// drops where it is drawn.
TEST_F(DragHandlerTest, AtAnyZoomADraggedTowerFollowsTheFinger) {
    boardCamera->orthographicSize = 1500;
    engine.RunFrame(0.02f);
    BaseTower* tower = Place(slots[0], 0, 0);
    auto boardScreen = [](Vector2 world) {
        return Vector2{270 + world.x * 0.32f, 480 - world.y * 0.32f};
    };
    const float lift = DragHandler::kLiftAboveFinger * 1.5f;
    const Vector2 from = boardScreen(kSlotAt[0]);
    const Vector2 to = boardScreen({kSlotAt[2].x, kSlotAt[2].y - lift});
    FingerTo(from, to, 20);
    // Behind the finger by at most the move that started the drag (one step of 15 units).
    EXPECT_NEAR(At(tower).x, kSlotAt[2].x, 16);
    EXPECT_NEAR(At(tower).y, kSlotAt[2].y, 1);
    FingerUp(to);
    EXPECT_EQ(slots[2]->myBaseTower.Get(), tower);
    EXPECT_EQ(At(tower), At(slots[2]));
}

// The game's own tower templates, with their range discs.
class DragHandlerGameTowersTest : public HandBoard {
protected:
    DragHandlerGameTowersTest() : HandBoard(Towers::Game) { ChooseHome(); }

    static float WorldWidth(const Sprite& sprite) {
        const Rect r = sprite.WorldBounds();
        return r.maxX - r.minX;
    }
    // On-screen width in pixels of a widget seen by `camera`.
    float ScreenWidth(const Sprite& sprite, const Camera& camera) const {
        return WorldWidth(sprite) / camera.UnitsPerPixel(engine.ScreenSize());
    }
};

// The disc shows the reach: its edge lies at the range (a radius) on the board. A card
// dragged over the board draws its disc in the interface at the same size on screen, at
// every zoom.
TEST_F(DragHandlerGameTowersTest, APlacedTowersRangeDiscAndItsCardsShowTheSameReach) {
    const Camera& uiCamera = *engine.Find("/UICamera")->GetComponent<Camera>();
    for (float size : {1000.0f, 1500.0f}) {
        SCOPED_TRACE(size);
        boardCamera->orthographicSize = size;
        BaseTower* tower = Place(slots[0], 0, 0);
        ASSERT_NE(tower, nullptr);
        const float range = static_cast<float>(tower->myTowerData.range);
        tower->dh->OnDragStart();
        const Sprite& disc = *tower->rangeSprite[0];
        EXPECT_TRUE(disc.Owner().ActiveInHierarchy());
        EXPECT_NEAR(WorldWidth(disc), 2 * range, 0.01f);
        const float onBoard = ScreenWidth(disc, *boardCamera);
        tower->dh->OnDragRelease(nullptr);

        SetElixir(100);
        SetCard(1, 0);
        InvenTower* card = Card(1);
        card->OnDragStart();
        card->OnDragMove({0, 100});
        const Sprite& cardDisc = *card->rangeSprite[0];
        EXPECT_TRUE(cardDisc.Owner().ActiveInHierarchy());
        EXPECT_NEAR(ScreenWidth(cardDisc, uiCamera), onBoard, 1.0f);
        card->OnDragRelease(nullptr);
        PoolManager::ReturnObject(tower, tower->deckNum);
    }
}

// A tower that breaks while a finger drags it goes back to its pool before any drop: its
// range disc goes with the drag, and the tower comes back from its pool without it.
TEST_F(DragHandlerGameTowersTest, ATowerThatLeavesForItsPoolWhileDraggedPutsItsRangeAway) {
    BaseTower* tower = Place(slots[0], 0, 0);
    ASSERT_NE(tower, nullptr);
    tower->dh->OnDragStart();
    ASSERT_TRUE(tower->rangeSprite[0]->Owner().ActiveSelf());
    tower->ChangeHealth(-tower->towerMaxHp);
    for (int i = 0; i < 60; ++i)
        engine.RunFrame(0.02f); // its last second on the board
    ASSERT_FALSE(tower->Owner().ActiveSelf());
    EXPECT_FALSE(tower->dh->IsDragging());
    EXPECT_FALSE(tower->rangeSprite[0]->Owner().ActiveSelf()); // so off when it comes back
}

} // namespace
} // namespace mk::test
