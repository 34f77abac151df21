/*
 * Exercises the two caches that turn text and SVG pictures into textures, drawing on a small
 * offscreen canvas. Each cache is asked for a picture by content and size, and its RasterCount
 * tells whether the answer was drawn anew or reused. EndFrame marks the passing of frames, on
 * which both the dropping of old texts and the drawing budget of sprites depend. Failures show up
 * as null results together with lines in the shared log record.
 */
#ifdef MERGEKEEP_HAVE_SDL

#include "platform/core/Log.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace mk {
namespace {

const std::filesystem::path kFont =
    std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources/fonts/DejaVuSans-Bold.ttf";

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // The log record is shared by the whole process, so it is emptied here. The checks on
        // logged errors then see only lines from the current test.
        Log::ClearRecord();
        ASSERT_TRUE(runtime.Ok());
        canvas = OffscreenCanvas::Create(64, 64);
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override { Log::SetConsole(true); }

    // The colour of one pixel of the canvas, RGBA packed.
    uint32_t PixelAt(int x, int y) {
        // Reads the whole canvas back for one pixel and finds it row by row: (32, 32) on a canvas
        // 64 wide is entry 32 * 64 + 32 = 2080.
        std::vector<uint32_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(canvas->ReadPixels(rgba, w, h));
        return rgba.at(static_cast<size_t>(y * w + x));
    }

    // Declared before the canvas so that it outlives it. The caches are locals of the tests and
    // are gone before both.
    SdlRuntime runtime;
    std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(TextureCacheTest, UnchangedTextIsRasterisedOnce) {
    TextCache texts(canvas->Renderer(), kFont);
    ASSERT_TRUE(texts.HasFont());
    const TextCache::Texture* a = texts.Get("Wave 3", 24);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, a->height);
    EXPECT_GE(a->height, 24);
    for (int frame = 0; frame < 5; ++frame) {
        // The same pointer must come back, also after EndFrame, which shows that the entry was
        // neither redrawn nor moved.
        EXPECT_EQ(texts.Get("Wave 3", 24), a);
        texts.EndFrame();
    }
    EXPECT_EQ(texts.RasterCount(), 1u);
    // Another size or another text is a new picture.
    const TextCache::Texture* big = texts.Get("Wave 3", 48);
    ASSERT_NE(big, nullptr);
    EXPECT_GT(big->width, a->width);
    ASSERT_NE(texts.Get("Wave 4", 24), nullptr);
    // One for the first text, one for size 48 and one for the other text.
    EXPECT_EQ(texts.RasterCount(), 3u);
    // Two lines stand taller than one.
    const TextCache::Texture* twoLines = texts.Get("Wave\n3", 24);
    ASSERT_NE(twoLines, nullptr);
    EXPECT_GT(twoLines->height, a->height + 20);
    // An empty text has no picture, so a caller has to be ready for null even when the font is
    // loaded.
    EXPECT_EQ(texts.Get("", 24), nullptr);
}

TEST_F(TextureCacheTest, TextsUnusedForAWhileAreLetGo) {
    TextCache texts(canvas->Renderer(), kFont);
    texts.Get("kept", 20);
    texts.Get("dropped", 20);
    // Only one text is asked for in the loop, while the other goes unused from the start. The
    // bound adds both constants so that the other text grows old enough and a sweep also comes
    // round to remove it.
    for (uint64_t frame = 0; frame <= TextCache::kKeepFrames + TextCache::kSweepFrames; ++frame) {
        texts.Get("kept", 20);
        texts.EndFrame();
    }
    EXPECT_EQ(texts.Size(), 1u);
    texts.Get("dropped", 20);
    // The third drawing is the dropped text made again; the kept one was drawn once.
    EXPECT_EQ(texts.RasterCount(), 3u);
}

TEST_F(TextureCacheTest, AMissingFontShowsNoLabelsAndSaysSo) {
    TextCache texts(canvas->Renderer(), "/nonexistent/font.ttf");
    EXPECT_FALSE(texts.HasFont());
    EXPECT_EQ(texts.Get("Hello", 20), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "font"));
}

// The font comes from its own folder: a link there that leads out of it is refused, as art
// and texts are, and the labels stay blank rather than read any file on the disk.
TEST_F(TextureCacheTest, AFontThatLinksOutOfItsFolderIsRefused) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / "mk-font-link";
    // The folder has a fixed name, so leftovers of an interrupted run are removed first. Otherwise
    // creating the link would fail because it already exists.
    fs::remove_all(base);
    fs::create_directories(base / "fonts");
    // The target is made absolute because a relative one would be looked up from the folder that
    // holds the link.
    fs::create_symlink(fs::absolute(kFont), base / "fonts/Linked.ttf");
    Log::ClearRecord();
    TextCache texts(canvas->Renderer(), base / "fonts/Linked.ttf");
    EXPECT_FALSE(texts.HasFont());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "leads outside the folder"));
    fs::remove_all(base);
}

// A picture of one colour, filling its box.
std::optional<std::string> Pictures(std::string_view name) {
    // The only name this source knows. Any other gives nullopt, which is how the cache learns that
    // a picture is missing.
    if (name == "Red")
        return std::string(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
            R"(<rect width="10" height="10" fill="#ff2010"/></svg>)");
    return std::nullopt;
}

TEST_F(TextureCacheTest, AfterTheDeviceLostItsTexturesEverythingIsDrawnAgain) {
    TextCache texts(canvas->Renderer(), kFont);
    SpriteCache sprites(canvas->Renderer(), Pictures);
    ASSERT_NE(texts.Get("Coin 100", 24), nullptr);
    ASSERT_NE(sprites.Get("Red", 16, 16), nullptr);
    // Clear lets the textures go but does not reset RasterCount, so the second drawing of each
    // brings the counts to 2. Pointers returned by Get before this must not be used afterwards.
    texts.Clear();
    sprites.Clear();
    EXPECT_EQ(texts.Size(), 0u);
    EXPECT_EQ(sprites.Size(), 0u);
    ASSERT_NE(texts.Get("Coin 100", 24), nullptr);
    ASSERT_NE(sprites.Get("Red", 16, 16), nullptr);
    EXPECT_EQ(texts.RasterCount(), 2u);
    EXPECT_EQ(sprites.RasterCount(), 2u);
}

TEST_F(TextureCacheTest, SpritesAreDrawnAtTheirSizeInTheirColours) {
    SpriteCache sprites(canvas->Renderer(), Pictures);
    const SpriteCache::Texture* red = sprites.Get("Red", 32, 32);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->width, 32);
    EXPECT_EQ(red->height, 32);
    EXPECT_EQ(sprites.Get("Red", 32, 32), red);
    EXPECT_EQ(sprites.RasterCount(), 1u);

    canvas->BeginFrame();
    const SDL_Rect at{16, 16, 32, 32};
    // The sprite is only a part of its texture, so the copy needs its place as the source
    // rectangle. Passing null would draw the whole texture instead.
    const SDL_Rect part{red->x, red->y, red->width, red->height};
    SDL_RenderCopy(canvas->Renderer(), red->texture, &part, &at);
    // (32, 32) lies inside the square drawn from 16 to 47, and (4, 4) lies outside it. The value
    // is the fill #ff2010 with full alpha as the last byte.
    EXPECT_EQ(PixelAt(32, 32), 0xff2010ffu);
    EXPECT_NE(PixelAt(4, 4), 0xff2010ffu);
}

TEST_F(TextureCacheTest, OverItsBudgetAFrameReusesAnotherSize) {
    SpriteCache sprites(canvas->Renderer(), Pictures);
    // The budget is 1600 pixels a frame. 32 x 32 takes 1024 of them, which leaves too little for
    // the 2500 of 50 x 50.
    sprites.SetFrameBudget(40 * 40);
    ASSERT_NE(sprites.Get("Red", 32, 32), nullptr);
    // 50 x 50 does not fit this frame's budget: the 32 x 32 one stands in.
    const SpriteCache::Texture* standIn = sprites.Get("Red", 50, 50);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->width, 32);
    EXPECT_EQ(sprites.RasterCount(), 1u);
    sprites.EndFrame();
    const SpriteCache::Texture* own = sprites.Get("Red", 50, 50);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->width, 50);
    EXPECT_EQ(sprites.RasterCount(), 2u);
}

TEST_F(TextureCacheTest, AMissingPictureIsReportedOnce) {
    SpriteCache sprites(canvas->Renderer(), Pictures);
    EXPECT_EQ(sprites.Get("Nope", 10, 10), nullptr);
    // Asked for at another size, so the single log line shows that reports are kept by name and
    // not by name and size.
    EXPECT_EQ(sprites.Get("Nope", 20, 20), nullptr);
    int lines = 0;
    for (const LogLine& line : Log::Record())
        lines += line.text.find("Nope") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace mk

#endif
