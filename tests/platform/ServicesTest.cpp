/*
 * Tests text loading from a resource root and per-frame touch and mouse state. The loading test
 * builds a small tree on disk and removes it afterwards. The input tests push events first and
 * then call BeginFrame, which makes them visible to the queries.
 */
#include "platform/Input.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace mk::test {
namespace {

TEST(ResourcesTest, LoadsTextByPathTryingTheTextExtensionsAndRefusesEscapes) {
    auto root = std::filesystem::temp_directory_path() / "mk-resources-test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "StageMode/1");
    std::ofstream(root / "StageMode/1/Stage_1.json") << "{stage}";
    std::ofstream(root / "TowerData.csv") << "rows";
    // Written beside the root, so the paths that climb out point at a place where a file really
    // exists.
    std::ofstream(root.parent_path() / "mk-secret.txt") << "outside";
    Resources res;
    res.SetRoot(root);

    EXPECT_EQ(res.LoadText("StageMode/1/Stage_1").value_or(""), "{stage}");
    EXPECT_EQ(res.LoadText("TowerData").value_or(""), "rows");
    EXPECT_EQ(res.LoadText("TowerData.csv").value_or(""), "rows");
    EXPECT_FALSE(res.LoadText("StageMode/1/Stage_2"));
    for (const char* bad :
         {"../mk-secret", "/etc/passwd", "StageMode/../../mk-secret", "", "a\\b", "C:/x"})
        EXPECT_FALSE(res.LoadText(bad)) << bad;
    std::filesystem::remove_all(root);
    std::filesystem::remove(root.parent_path() / "mk-secret.txt");
}

TEST(InputTest, TouchPhasesAndMovementPerFrame) {
    Input input;
    input.PushTouchDown(3, {10, 10});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

    // Two moves within one frame add up: from (10, 10) to (20, 12) gives a delta of (10, 2), not
    // just the last step.
    input.PushTouchMove(3, {15, 10});
    input.PushTouchMove(3, {20, 12});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{10, 2}));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.PushTouchUp(3, {20, 12});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // Ended is reported for exactly one frame, after which the touch is gone.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, AQuickTapIsSeenAsBegunThenEndedAndTheMouseActsAsOneTouch) {
    Input input;
    // Both events arrive before a frame starts, so the release must be held back a frame or the
    // tap's beginning would never be seen.
    input.PushTouchDown(1, {5, 5});
    input.PushTouchUp(1, {5, 5});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    // The position is pushed before the press, so the touch starts at (40, 50).
    input.PushMouseMove({40, 50});
    input.PushMouseButton(MouseButton::Left, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    const Touch* mouse = input.FindTouch(Input::kMouseTouchId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, (Vector2{40, 50}));
    input.PushWheel(1.5f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.WheelDelta(), 1.5f);
    // Without a release the button stays held, but the pressed-this-frame flag lasts one frame.
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
}

} // namespace
} // namespace mk::test
