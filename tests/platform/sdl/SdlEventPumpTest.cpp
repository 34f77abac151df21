/*
 * Feeds hand-built SDL events to an SdlEventPump and checks what a game would then read from the
 * Input behind it. Window-level outcomes, such as quitting or a resize, come back as the return
 * value of Handle instead. Touches, the wheel and the back key are read only after
 * Input::BeginFrame, so the tests handle events first, begin a frame, and then look. The fixture
 * gives each test a fresh Input and pump that share one mapping.
 */
#ifdef MERGEKEEP_HAVE_SDL

#include "platform/sdl/SdlEventPump.h"
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

// For finger events x and y are fractions from 0 to 1, not pixels, and the id is whatever number
// SDL gives the finger.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL_Event is a union, and motion and button events keep their position in different members, so
// the type decides which one is filled. The button is ignored for motion. Positions are in window
// points.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A double-density window of 600 x 1000 points whose 1050 x 2000 pixel game area starts 75
// pixels in.
class SdlEventPumpTest : public ::testing::Test {
protected:
    // A mouse position in points becomes a game pixel by doubling it and then taking off the
    // area's start, so x = 100 gives 2 * 100 - 75 = 125.
    SdlEventPumpTest() { pump.SetMapping(2, {75, 0}, {1050, 2000}); }
    // Must stay declared before the pump, which is built from it: members are constructed in the
    // order they are declared.
    Input input;
    SdlEventPump pump{input};
};

TEST_F(SdlEventPumpTest, MouseActsAsTouchZeroInGamePixels) {
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    input.BeginFrame();
    const Touch* t = input.FindTouch(Input::kMouseTouchId);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, (Vector2{125, 100}));
    EXPECT_EQ(t->phase, TouchPhase::Began);
    // The motion and the release arrive in the same frame. The touch is then seen once, as Ended,
    // at the place it moved to: 2 * 110 - 75 = 145.
    pump.Handle(Mouse(SDL_MOUSEMOTION, 110, 50));
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 50));
    input.BeginFrame();
    t = input.FindTouch(Input::kMouseTouchId);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    EXPECT_EQ(t->position, (Vector2{145, 100}));
}

TEST_F(SdlEventPumpTest, FingersGetSmallNumbersThatAreReused) {
    pump.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    pump.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.1f));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    const Touch* first = input.FindTouch(1);
    const Touch* second = input.FindTouch(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Fingers come as fractions of the game area (the renderer's viewport), not the window.
    EXPECT_EQ(first->position, (Vector2{525, 1000})); // 0.5 * 1050 pixels
    // 0.25 * 1050 and 0.1 * 2000. Neither the density nor the 75 pixel start enters here, unlike
    // for the mouse.
    EXPECT_EQ(second->position, (Vector2{262.5f, 200}));

    pump.Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    pump.Handle(Finger(SDL_FINGERMOTION, 77, 0.3f, 0.1f));
    input.BeginFrame();
    // A lifted finger can still be found in the frame that reports its end, although FingersDown
    // no longer counts it.
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Moved);
    EXPECT_EQ(pump.FingersDown(), 1);

    // The freed number 1 goes to the next finger down.
    pump.Handle(Finger(SDL_FINGERDOWN, 555, 0.0f, 0.0f));
    input.BeginFrame();
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
    // Motion of a finger that never went down is ignored.
    pump.Handle(Finger(SDL_FINGERMOTION, 4242, 0.9f, 0.9f));
    input.BeginFrame();
    // The two are fingers 555 and 77, so the stray motion of 4242 added no touch.
    EXPECT_EQ(input.TouchCount(), 2);
}

TEST_F(SdlEventPumpTest, LosingFocusCancelsEveryTouchWithoutATap) {
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    pump.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input.BeginFrame();
    // Canceled touches stay listed for one frame so that the game can drop what it was dragging.
    // The BeginFrame after that removes them.
    ASSERT_EQ(input.TouchCount(), 2);
    for (const Touch& t : input.Touches())
        EXPECT_EQ(t.phase, TouchPhase::Canceled) << "touch " << t.id;
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(pump.FingersDown(), 0);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlEventPumpTest, RequestsAndWheel) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    EXPECT_EQ(pump.Handle(key), SdlEventPump::Request::ToggleFullscreen);
    key.key.repeat = 1; // held down: only the first press counts
    EXPECT_EQ(pump.Handle(key), SdlEventPump::Request::None);
    // Escape and a phone's back key are the back key, seen for one frame; a held key is not
    // pressed again.
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        key.key.keysym.sym = back;
        key.key.repeat = 0;
        // The back key goes through Input rather than through a request, so Handle answers None.
        EXPECT_EQ(pump.Handle(key), SdlEventPump::Request::None);
        input.BeginFrame();
        EXPECT_TRUE(input.BackPressed()) << back;
        key.key.repeat = 1;
        // Covers two rules at once: the earlier press does not last into a second frame, and the
        // repeat does not renew it.
        pump.Handle(key);
        input.BeginFrame();
        EXPECT_FALSE(input.BackPressed()) << back;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(pump.Handle(quit), SdlEventPump::Request::Quit);
    EXPECT_EQ(pump.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), SdlEventPump::Request::Resized);
    for (Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event lost{};
        lost.type = reset;
        EXPECT_EQ(pump.Handle(lost), SdlEventPump::Request::TexturesLost);
    }

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise amount is set, so the delta must come from it and not from the whole-number
    // y. A flipped wheel has its sign turned round, giving -1.5.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    pump.Handle(wheel);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.WheelDelta(), -1.5f);
}

TEST_F(SdlEventPumpTest, MouseEventsMadeFromFingersAreSkipped) {
    SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // SDL marks the mouse events it makes up from touches with this id. Taking them as well would
    // turn one finger into two touches.
    e.button.which = SDL_TOUCH_MOUSEID;
    pump.Handle(e);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

} // namespace
} // namespace mk

#endif
