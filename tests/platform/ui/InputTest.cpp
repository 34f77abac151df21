/*
 * Feeds touch, mouse and wheel events into an input object and reads back what one frame sees of
 * them. Pushed events are checked only after the next BeginFrame, which also ends the previous
 * frame's one-frame states.
 */
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

namespace mk::test {
namespace {

TEST(InputTest, TouchPhasesAndMovementPerFrame) {
    Input input;
    input.PushTouchDown(3, {10, 10});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

    input.PushTouchMove(3, {15, 10});
    input.PushTouchMove(3, {20, 12});
    // Both moves fall into one frame and are merged: from (10, 10) to (20, 12) gives a delta of
    // (10, 2), not just the last step.
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{10, 2}));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.PushTouchUp(3, {20, 12});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays for one frame so that readers can see it, then leaves the list.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, AQuickTapIsSeenAsBegunThenEndedAndTheMouseActsAsOneTouch) {
    Input input;
    input.PushTouchDown(1, {5, 5});
    input.PushTouchUp(1, {5, 5});
    // Down and up arrived before the same frame; the end is held back one frame so that no phase
    // is lost.
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    input.PushMouseMove({40, 50});
    input.PushMouseButton(MouseButton::Left, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    // Looked up by id, because its index depends on which other touches are in the list.
    const Touch* mouse = input.FindTouch(Input::kMouseTouchId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, (Vector2{40, 50}));
    input.PushWheel(1.5f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.WheelDelta(), 1.5f);
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
}

} // namespace
} // namespace mk::test
