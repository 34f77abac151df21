/*
 * Checks how a window is sized and how the game area is placed inside it. The first three tests
 * call static functions with plain numbers and need neither SDL nor a display. The last one opens
 * a real window and checks that the same layout rules hold after each resize event. The tables
 * carry a name or a size for each row, which is printed when that row fails.
 */
#ifdef MERGEKEEP_HAVE_SDL

#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/SdlRuntime.h"
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace mk {
namespace {

// SDL_Rect has no equality operator, so the fields are compared one by one.
void ExpectRect(const SDL_Rect& r, const SDL_Rect& expected, const char* name) {
    EXPECT_EQ(r.x, expected.x) << name;
    EXPECT_EQ(r.y, expected.y) << name;
    EXPECT_EQ(r.w, expected.w) << name;
    EXPECT_EQ(r.h, expected.h) << name;
}

TEST(SdlWindowGameArea, FillsTheWindowWithinTheShapeLimitsAndLetterboxesPastThem) {
    using S = SdlWindow::Shape;
    struct Case {
        const char* name;
        int w, h;
        S shape;
        SDL_Rect expected;
    };
    // Between 9:22 and 22:9 the area fills the window; past that it is cut and centred. At 900
    // wide the tallest area is 900 * 22 / 9 = 2200, which leaves (2400 - 2200) / 2 = 100 above.
    // DesignOnly holds 9:16: 1080 high gives 607.5 wide, cut to 607, and (1920 - 607) / 2 starts
    // it at 656. A window with a zero side gives an empty area.
    const Case cases[] = {
        {"9:16", 540, 960, S::Grows, {0, 0, 540, 960}},
        {"a 20:9 phone", 1080, 2400, S::Grows, {0, 0, 1080, 2400}},
        {"landscape 16:9", 1920, 1080, S::Grows, {0, 0, 1920, 1080}},
        {"taller than 9:22: bars above and below", 900, 2400, S::Grows, {0, 100, 900, 2200}},
        {"wider than 22:9: bars left and right", 3000, 900, S::Grows, {400, 0, 2200, 900}},
        {"minimised", 0, 100, S::Grows, {0, 0, 0, 0}},
        {"design only, landscape", 1920, 1080, S::DesignOnly, {656, 0, 607, 1080}},
        {"design only, taller", 540, 1200, S::DesignOnly, {0, 120, 540, 960}},
    };
    for (const Case& c : cases)
        ExpectRect(SdlWindow::GameArea(c.w, c.h, c.shape), c.expected, c.name);
}

TEST(SdlWindowGameArea, KeepsOutOfThePagesSafeAreaInsets) {
    using S = SdlWindow::Shape;
    struct Case {
        const char* name;
        int w, h;
        SdlWindow::Insets insets; // top, right, bottom, left
        SDL_Rect expected;
    };
    // The insets come off before the shape is judged: 2400 - 100 - 60 = 2240 high. Insets that add
    // up to more than the output, 600 + 600 against 900, give an empty area and not a negative
    // size.
    const Case cases[] = {
        {"a notch and a home bar", 1080, 2400, {100, 0, 60, 0}, {0, 100, 1080, 2240}},
        {"held across, the notch at the left", 2400, 1080, {0, 0, 40, 100}, {100, 0, 2300, 1040}},
        {"insets past the output", 500, 900, {600, 0, 600, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        ExpectRect(SdlWindow::GameArea(c.w, c.h, S::Grows, c.insets), c.expected, c.name);
}

TEST(SdlWindowSize, OpensAtTheDesignShapeAsLargeAsTheDisplayAllowsAndNeverLarger) {
    struct Case {
        const char* name;
        int w, h;        // asked for; 0 x 0 fits the display
        SDL_Rect usable; // the display's usable area
        SDL_Point expected;
    };
    // The fitted sizes come to nine tenths of the usable side that limits them: 1040 * 0.9 = 936
    // high, and 936 * 9 / 16 = 526.5, rounded to 527 wide. A size asked for shrinks by one factor
    // on both sides: 936 / 2400 = 0.39, and 1080 * 0.39 is about 421. The last row would come out
    // below 180 x 320, so that minimum wins even over the display's size.
    const Case cases[] = {
        {"a 1080p display", 0, 0, {0, 0, 1920, 1040}, {527, 936}},
        {"a tall display", 0, 0, {0, 0, 1200, 2500}, {1080, 1920}},
        {"a narrow display limits the width", 0, 0, {0, 0, 800, 2500}, {720, 1280}},
        {"no display bounds", 0, 0, {0, 0, 0, 0}, {540, 960}},
        {"a given size that fits stays", 600, 800, {0, 0, 1920, 1040}, {600, 800}},
        {"a given size too large shrinks, keeping its shape",
         1080,
         2400,
         {0, 0, 1920, 1040},
         {421, 936}},
        {"never below the smallest window", 0, 0, {0, 0, 100, 100}, {180, 320}},
    };
    for (const Case& c : cases) {
        SdlWindow::Options o;
        o.width = c.w;
        o.height = c.h;
        const SDL_Point p = SdlWindow::WindowSize(o, c.usable);
        EXPECT_EQ(p.x, c.expected.x) << c.name;
        EXPECT_EQ(p.y, c.expected.y) << c.name;
    }
}

// A real window on SDL's offscreen video driver, resized as a player drags its corner.
TEST(SdlWindowResize, EachResizeLaysTheGameAreaOutForTheNewShape) {
#if defined(__SANITIZE_ADDRESS__)
    // The system's graphics libraries behind the window keep memory to the end; the sanitizer
    // build must not call that a leak of the game's.
    __lsan::ScopedDisabler graphicsLibrariesKeepTheirMemory;
#endif
    // SDL picks its video driver from this variable when video starts, so it is set before the
    // runtime is made. It is cleared once the window has been opened, to keep it from reaching
    // later tests in the same process.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlRuntime runtime;
    ASSERT_TRUE(runtime.Ok());
    Input input;
    SdlWindow::Options o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    // Declared after the runtime and the input, so the window is destroyed before either of them.
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(o, input);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(window, nullptr);
    // Opened shrunk to the driver's display (1024x768), keeping the asked shape.
    EXPECT_NEAR(window->GameSize().x / window->GameSize().y, 540.0f / 960, 0.01f);
    struct Case {
        int w, h;
        Vector2 game;
    };
    // The rows run in order on one window. The last one follows a letterboxed shape, so it also
    // shows that no bars are left over from the row before.
    const Case cases[] = {
        {1080, 2400, {1080, 2400}}, // taller: all of it
        {1920, 1080, {1920, 1080}}, // across: all of it
        {3000, 900, {2200, 900}},   // past 22:9: the widest area
        {540, 960, {540, 960}},
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(window->Handle(), c.w, c.h);
        // The resize reaches the program as an SDL event, so events are pumped before the game
        // size is read.
        ASSERT_TRUE(window->PumpEvents());
        EXPECT_EQ(window->GameSize(), c.game) << c.w << "x" << c.h;
    }
}

} // namespace
} // namespace mk

#endif
