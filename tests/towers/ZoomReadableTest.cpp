#include "towers/ZoomReadable.h"

#include "HandBoard.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace mk::test {
namespace {

class ZoomReadableTest : public HandBoard {
protected:
    ZoomReadableTest() : HandBoard(Towers::Game) { ChooseHome(); }

    static float Scale(const Ref<Label>& label) { return label.Get()->Owner().LocalScale().x; }
};

// Zoomed out, every number of the board (health, level badges, the home's lines) grows with
// the zoom, so its screen size holds at what it is unzoomed (at least 12 px on a phone);
// zoomed in, nothing changes size.
TEST_F(ZoomReadableTest, BoardNumbersGrowOnlyWhenTheBoardIsZoomedOut) {
    BaseTower* tower = Place(slots[0], 0, 0);
    ASSERT_NE(tower, nullptr);
    for (const float cameraSize : {600.0f, 1000.0f, 1250.0f, 1500.0f, 1000.0f}) {
        SCOPED_TRACE(cameraSize);
        boardCamera->orthographicSize = cameraSize;
        engine.RunFrame(0.02f);
        const float grown = std::max(1.0f, cameraSize / 1000);
        for (const Ref<Label>* label : {&tower->hpText, &tower->levelText[0], &Home()->hpText,
                                        &Home()->elixirText, &Home()->levelText[1]})
            EXPECT_FLOAT_EQ(Scale(*label), grown) << label->Get()->Owner().Name();
    }
}

// A tower's state panel keeps its full size at any zoom and moves up with it, so it stays
// clear of the tower's numbers as it does unzoomed.
TEST_F(ZoomReadableTest, AStatePanelKeepsItsSizeAndItsPlaceAboveTheTowerOnScreen) {
    BaseTower* tower = Place(slots[0], 0, 0);
    ASSERT_NE(tower, nullptr);
    GameObject* panel = tower->statePanel.Get();
    ASSERT_NE(panel, nullptr);
    const float built = panel->LocalPosition().y;
    for (float size : {1000.0f, 1500.0f, 1000.0f}) {
        SCOPED_TRACE(size);
        boardCamera->orthographicSize = size;
        panel->SetActive(true);
        engine.RunFrame(0.02f);
        EXPECT_FLOAT_EQ(panel->LocalScale().x, size / 1000);
        EXPECT_FLOAT_EQ(panel->LocalPosition().y, built * size / 1000);
        panel->SetActive(false);
    }
}

// A long press opens a tower's panel above it, unless there it would reach into the board's
// top row (the wall under the battle's top bar on a phone): a tower on the top row opens it
// below, as far from the tower, also zoomed out.
TEST_F(ZoomReadableTest, AStatePanelOnTheBoardsTopRowOpensBelowTheTower) {
    BaseSlot* low = AttachSlot(*BoardObject("LowSlot", {-450, -600}), SlotKind::Board);
    struct Case {
        BaseSlot* slot;
        float cameraSize;
        bool above;
    };
    for (const Case& c : {Case{slots[0], 1000, false}, Case{slots[0], 1500, false},
                          Case{low, 1000, true}, Case{slots[1], 1000, false}}) {
        SCOPED_TRACE(c.slot->Owner().Name() + " " + std::to_string(c.cameraSize));
        boardCamera->orthographicSize = c.cameraSize;
        BaseTower* tower = c.slot->myBaseTower.Get();
        if (tower == nullptr)
            tower = Place(c.slot, 0, 0);
        ASSERT_NE(tower, nullptr);
        GameObject* panel = tower->statePanel.Get();
        ASSERT_NE(panel, nullptr);
        tower->OnPress(true);
        Seconds(0.6f);
        ASSERT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(panel->LocalPosition().y > 0, c.above) << panel->LocalPosition().y;
        EXPECT_NEAR(std::abs(panel->LocalPosition().y), 180 * c.cameraSize / 1000, 0.01f);
        tower->OnPress(false);
        Frames(1);
    }
}

} // namespace
} // namespace mk::test
