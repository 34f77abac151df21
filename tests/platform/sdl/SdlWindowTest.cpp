#ifdef MERGEKEEP_HAVE_SDL

#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(SdlWindowLetterbox, FitsTheLargestCentredPortraitArea) {
    struct Case {
        int w, h;
        SDL_Rect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exactly 9:16
        {1920, 1080, {656, 0, 607, 1080}}, // landscape: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // taller: bars above and below
        {1080, 1920, {0, 0, 1080, 1920}},  // double density
        {0, 100, {0, 0, 0, 0}},            // minimised
    };
    for (const Case& c : cases) {
        const SDL_Rect r = SdlWindow::Letterbox(c.w, c.h);
        EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.expected.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.expected.h) << c.w << "x" << c.h;
    }
}

} // namespace
} // namespace mk

#endif
