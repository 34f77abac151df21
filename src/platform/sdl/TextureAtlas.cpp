/*
 * Packs small pictures onto shared pages and answers with a piece saying where each one landed.
 * Every request goes through Place, which tries the existing pages in order, then makes a new
 * page, and falls back to a texture of the picture's own when it is too large or a page cannot be
 * made. Add counts the pieces it puts on pages and Remove counts them down; at zero Clear drops
 * all pages together with the white patch and the dot, which are made again when next asked for.
 */
#include "platform/sdl/TextureAtlas.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace mk {

namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* r) : renderer(r) {
    SDL_RendererInfo info{};
    if (r != nullptr && SDL_GetRendererInfo(r, &info) == 0) {
        if (info.max_texture_width > 0)
            pageSize = std::min(pageSize, info.max_texture_width);
        if (info.max_texture_height > 0)
            pageSize = std::min(pageSize, info.max_texture_height);
    }
}

TextureAtlas::~TextureAtlas() {
    Clear();
}

void TextureAtlas::Clear() {
    for (const std::unique_ptr<Page>& page : pages)
        if (page->texture)
            SDL_DestroyTexture(page->texture);
    pages.clear();
    // Made on textures of their own when there were no pages.
    for (const Piece* own : {&white, &dot}) {
        // A patch or dot that lies on a page lost its texture in the loop above; destroying it
        // here too would free it twice.
        if (own->texture && own->page < 0) {
            SDL_DestroyTexture(own->texture);
            --ownTextures;
        }
    }
    white = {};
    dot = {};
    given = 0;
}

TextureAtlas::Piece TextureAtlas::OwnTexture(const uint32_t* argb, int pitch, int width,
                                             int height) {
    Piece piece;
    SDL_Texture* texture = MakeTexture(renderer, width, height);
    if (texture == nullptr)
        return piece;
    SDL_UpdateTexture(texture, nullptr, argb, pitch);
    ++ownTextures;
    piece = {texture, 0, 0, width, height, -1};
    return piece;
}

TextureAtlas::Piece TextureAtlas::Upload(Page& page, int index, const AtlasPacker::Spot& spot,
                                         const uint32_t* argb, int pitch, int width, int height) {
    // The picture with its edge repeated one pixel all round, in one upload.
    const int bw = width + 2;
    const int bh = height + 2;
    bordered.resize(static_cast<size_t>(bw) * static_cast<size_t>(bh));
    for (int y = 0; y < bh; ++y) {
        // The border rows above and below are clamped to the first and last row: a picture 3 high
        // gives source rows 0, 0, 1, 2, 2.
        const int from = std::clamp(y - 1, 0, height - 1);
        const auto* row = reinterpret_cast<const uint32_t*>(
            reinterpret_cast<const unsigned char*>(argb) + static_cast<ptrdiff_t>(from) * pitch);
        uint32_t* out = bordered.data() + static_cast<size_t>(y) * static_cast<size_t>(bw);
        out[0] = row[0];
        std::copy(row, row + width, out + 1);
        out[bw - 1] = row[width - 1];
    }
    const SDL_Rect rect{spot.x, spot.y, bw, bh};
    SDL_UpdateTexture(page.texture, &rect, bordered.data(), bw * 4);
    // The piece leaves the border out: a 3 x 3 picture at spot (10, 20) uploads 5 x 5 pixels there
    // and is reported at (11, 21), size 3 x 3. Remove undoes this same shift.
    return {page.texture, spot.x + 1, spot.y + 1, width, height, index};
}

TextureAtlas::Piece TextureAtlas::Add(const uint32_t* argb, int pitch, int width, int height) {
    const Piece piece = Place(argb, pitch, width, height);
    if (piece.texture && piece.page >= 0)
        ++given;
    return piece;
}

TextureAtlas::Piece TextureAtlas::Place(const uint32_t* argb, int pitch, int width, int height) {
    if (argb == nullptr || width <= 0 || height <= 0)
        return {};
    // The border counts against the page: with pages of 128, a picture 127 wide needs 129 and gets
    // its own texture.
    if (width > kMaxPieceWidth || height > kMaxPieceHeight || width + 2 > pageSize ||
        height + 2 > pageSize || pagesRefused)
        return OwnTexture(argb, pitch, width, height);
    for (size_t i = 0; i < pages.size(); ++i) {
        Page& page = *pages[i];
        if (std::optional<AtlasPacker::Spot> spot = page.packer.Place(width + 2, height + 2))
            return Upload(page, static_cast<int>(i), *spot, argb, pitch, width, height);
    }
    auto page = std::make_unique<Page>(pageSize);
    page->texture = MakeTexture(renderer, pageSize, pageSize);
    if (page->texture == nullptr) {
        Log::Error(std::string("no texture page (") + SDL_GetError() +
                   "): pictures are drawn from textures of their own");
        pagesRefused = true;
        return OwnTexture(argb, pitch, width, height);
    }
    const std::optional<AtlasPacker::Spot> spot = page->packer.Place(width + 2, height + 2);
    pages.push_back(std::move(page));
    return Upload(*pages.back(), static_cast<int>(pages.size() - 1), *spot, argb, pitch, width,
                  height);
}

void TextureAtlas::Remove(const Piece& piece) {
    if (piece.texture == nullptr)
        return;
    if (piece.page < 0) {
        SDL_DestroyTexture(piece.texture);
        --ownTextures;
        return;
    }
    // A piece can be returned after Clear has dropped its page; its index may then be out of range
    // or belong to a newer page, so the texture must match too before a spot is freed.
    if (piece.page >= static_cast<int>(pages.size()) ||
        pages[static_cast<size_t>(piece.page)]->texture != piece.texture)
        return; // of pages let go since
    pages[static_cast<size_t>(piece.page)]->packer.Free(
        {piece.x - 1, piece.y - 1, piece.width + 2, piece.height + 2});
    if (--given <= 0)
        Clear();
}

const TextureAtlas::Piece& TextureAtlas::White() {
    if (white.texture == nullptr) {
        constexpr int kPatch = 3;
        const std::vector<uint32_t> patch(kPatch * kPatch, 0xffffffffu);
        const Piece made = Place(patch.data(), kPatch * 4, kPatch, kPatch);
        // The middle pixel of the 3 x 3 patch, so that filtering around it meets only white.
        white = {made.texture, made.x + 1, made.y + 1, 1, 1, made.page};
    }
    return white;
}

const TextureAtlas::Piece& TextureAtlas::Dot() {
    if (dot.texture == nullptr) {
        constexpr int kSize = 32;
        std::vector<uint32_t> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Full up to 0.65 of the radius, then fading evenly to nothing at 1: at 0.825 it
                // is 0.175 / 0.35, half. The corners lie beyond 1 and clamp to 0.
                const float a = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
                const auto alpha = static_cast<uint32_t>(std::lround(a * 255.0f));
                // The colour stays white even where alpha is 0, so filtering between pixels does
                // not darken the rim.
                pixels[static_cast<size_t>(y * kSize + x)] = (alpha << 24) | 0x00ffffffu;
            }
        }
        dot = Place(pixels.data(), kSize * 4, kSize, kSize);
    }
    return dot;
}

} // namespace mk
