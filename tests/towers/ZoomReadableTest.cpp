#include "towers/ZoomReadable.h"

#include "HandBoard.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace
} // namespace mk::test
