#ifdef MERGEKEEP_HAVE_SDL

#include "platform/sdl/TextureAtlas.h"
#include "platform/core/Log.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mk {
namespace {

class TextureAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        ASSERT_TRUE(runtime.Ok());
        canvas = OffscreenCanvas::Create(64, 64);
        ASSERT_NE(canvas, nullptr);
        atlas = std::make_unique<TextureAtlas>(canvas->Renderer());
    }
    void TearDown() override { Log::SetConsole(true); }

    // The pixels of `rect` of a texture, copied one to one onto the canvas and read back
    // (RGBA packed).
    std::vector<uint32_t> Read(SDL_Texture* texture, const SDL_Rect& rect) {
        SDL_SetRenderDrawColor(canvas->Renderer(), 0, 0, 0, 0);
        SDL_RenderClear(canvas->Renderer());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect at{0, 0, rect.w, rect.h};
        SDL_RenderCopy(canvas->Renderer(), texture, &rect, &at);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        std::vector<uint32_t> all;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(canvas->ReadPixels(all, w, h));
        std::vector<uint32_t> out;
        for (int y = 0; y < rect.h; ++y)
            for (int x = 0; x < rect.w; ++x)
                out.push_back(all.at(static_cast<size_t>(y * w + x)));
        return out;
    }

    SdlRuntime runtime;
    std::unique_ptr<OffscreenCanvas> canvas;
    std::unique_ptr<TextureAtlas> atlas;
};

// ARGB: a 2 x 2 picture of four colours.
const std::vector<uint32_t> kFour = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
// The same as read back (RGBA).
constexpr uint32_t kRed = 0xff0000ffu, kGreen = 0x00ff00ffu, kBlue = 0x0000ffffu,
                   kWhite = 0xffffffffu;

// A piece keeps its pixels, with its edge repeated one pixel all round it: a scaled or
// turned draw that samples past the edge gets the edge, as from a texture of its own.
TEST_F(TextureAtlasTest, APieceKeepsItsPixelsAndRepeatsItsEdge) {
    const TextureAtlas::Piece piece = atlas->Add(kFour.data(), 2 * 4, 2, 2);
    ASSERT_NE(piece.texture, nullptr);
    EXPECT_EQ(piece.width, 2);
    EXPECT_EQ(piece.height, 2);
    EXPECT_GE(piece.page, 0);
    const std::vector<uint32_t> seen = Read(piece.texture, {piece.x - 1, piece.y - 1, 4, 4});
    const std::vector<uint32_t> expected = {kRed,   kRed,   kGreen, kGreen, kRed,   kRed,
                                            kGreen, kGreen, kBlue,  kBlue,  kWhite, kWhite,
                                            kBlue,  kBlue,  kWhite, kWhite};
    EXPECT_EQ(seen, expected);
}

// Small pieces share a page; one too large for it gets a texture of its own, let go when
// it is given back; a place given back takes the next piece.
TEST_F(TextureAtlasTest, SmallPiecesShareAPageLargeOnesHaveTheirOwn) {
    const TextureAtlas::Piece a = atlas->Add(kFour.data(), 8, 2, 2);
    const TextureAtlas::Piece b = atlas->Add(kFour.data(), 8, 2, 2);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_FALSE(a.x == b.x && a.y == b.y);
    const int tall = TextureAtlas::kMaxPieceHeight + 1;
    const std::vector<uint32_t> large(static_cast<size_t>(tall) * 4, 0xff102030u);
    const TextureAtlas::Piece own = atlas->Add(large.data(), 4 * 4, 4, tall);
    ASSERT_NE(own.texture, nullptr);
    EXPECT_NE(own.texture, a.texture);
    EXPECT_EQ(own.page, -1);
    EXPECT_EQ(atlas->OwnTextures(), 1);
    atlas->Remove(own);
    EXPECT_EQ(atlas->OwnTextures(), 0);
    atlas->Remove(a);
    const TextureAtlas::Piece c = atlas->Add(kFour.data(), 8, 2, 2);
    EXPECT_EQ(c.x, a.x);
    EXPECT_EQ(c.y, a.y);
    EXPECT_EQ(atlas->Pages(), 1);
}

// Caches cleared after the graphics device lost its textures give back every piece: the
// pages go with the last one, and what comes next is drawn on a fresh page.
TEST_F(TextureAtlasTest, WithEveryPieceBackThePagesGo) {
    const TextureAtlas::Piece a = atlas->Add(kFour.data(), 8, 2, 2);
    const TextureAtlas::Piece b = atlas->Add(kFour.data(), 8, 2, 2);
    ASSERT_NE(atlas->White().texture, nullptr);
    atlas->Remove(a);
    EXPECT_EQ(atlas->Pages(), 1);
    atlas->Remove(b);
    EXPECT_EQ(atlas->Pages(), 0);
    const TextureAtlas::Piece c = atlas->Add(kFour.data(), 8, 2, 2);
    ASSERT_NE(c.texture, nullptr);
    EXPECT_EQ(atlas->Pages(), 1);
    EXPECT_EQ(Read(c.texture, {c.x, c.y, 2, 2}),
              (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite}));
    const TextureAtlas::Piece white = atlas->White();
    EXPECT_EQ(Read(white.texture, {white.x, white.y, 1, 1}), std::vector<uint32_t>{kWhite});
}

TEST_F(TextureAtlasTest, TheWhitePixelAndTheDotAreOnThePage) {
    const TextureAtlas::Piece white = atlas->White();
    ASSERT_NE(white.texture, nullptr);
    EXPECT_EQ(Read(white.texture, {white.x - 1, white.y - 1, 3, 3}),
              std::vector<uint32_t>(9, kWhite));
    const TextureAtlas::Piece dot = atlas->Dot();
    EXPECT_EQ(dot.texture, white.texture);
    const std::vector<uint32_t> pixels = Read(dot.texture, {dot.x, dot.y, dot.width, dot.height});
    EXPECT_EQ(pixels.at(16 * 32 + 16), kWhite) << "solid in the middle";
    EXPECT_EQ(pixels.at(0) & 0xffu, 0u) << "clear at the corner";
}

} // namespace
} // namespace mk

#endif
