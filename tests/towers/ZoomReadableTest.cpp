#include "towers/ZoomReadable.h"

#include "HandBoard.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace mk::test {
namespace {

class ZoomReadableTest : public HandBoard {
protected:
    ZoomReadableTest() : HandBoard(Towers::Game) { ChooseHome(); }

    static float Scale(const Ref<Label>& label) { return label.Get()->Owner().LocalScale().x; }
};

// Zoomed out past 1.25 the health numbers grow with the zoom beyond it (their screen size
// holds from there on); the level badges keep their full size at every zoom. Zoomed in,
// nothing changes size.
TEST_F(ZoomReadableTest, BoardNumbersGrowOnlyWhenTheBoardIsZoomedOut) {
    BaseTower* tower = Place(slots[0], 0, 0);
    ASSERT_NE(tower, nullptr);
    struct Case {
        float cameraSize;
        float health;
        float badge;
    };
    for (const Case& c : {Case{600, 1, 1}, Case{1000, 1, 1}, Case{1250, 1, 1.25f},
                          Case{1500, 1.2f, 1.5f}, Case{1000, 1, 1}}) {
        SCOPED_TRACE(c.cameraSize);
        boardCamera->orthographicSize = c.cameraSize;
        engine.RunFrame(0.02f);
        EXPECT_FLOAT_EQ(Scale(tower->hpText), c.health);
        EXPECT_FLOAT_EQ(Scale(tower->levelText[0]), c.badge);
        EXPECT_FLOAT_EQ(Scale(Home()->hpText), c.health);
        EXPECT_FLOAT_EQ(Scale(Home()->elixirText), c.health);
        EXPECT_FLOAT_EQ(Scale(Home()->levelText[1]), c.health);
        EXPECT_FLOAT_EQ(Scale(Home()->levelText[0]), c.badge);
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

} // namespace
} // namespace mk::test
