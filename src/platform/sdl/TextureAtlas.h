#pragma once

#include "platform/sdl/AtlasPacker.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace mk {

// Pictures and texts of a renderer packed onto a few large textures (pages), so that draws
// one after another mostly use one texture: a GL renderer then sends them as one draw call.
// Each piece keeps a border of one pixel that repeats its edge, so a scaled or turned draw
// samples it as it would a texture of its own. Pieces taller than kMaxPieceHeight or wider
// than kMaxPieceWidth get a texture of their own: the page is cut into shelves as tall as
// their pieces, and a few tall pictures (a popup's panel, a background) would take it all.
class TextureAtlas {
public:
    struct Piece {
        SDL_Texture* texture = nullptr;
        int x = 0; // the picture's top-left on the texture, in pixels
        int y = 0;
        int width = 0;
        int height = 0;
        int page = -1; // the page it is on; -1 for a texture of its own
    };

    // Pages are this large, or as large as the renderer's textures may be where that is less.
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxPieceWidth = 1024;
    static constexpr int kMaxPieceHeight = 256;

    explicit TextureAtlas(SDL_Renderer* renderer);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }

    // Copies width x height pixels of SDL_PIXELFORMAT_ARGB8888, rows `pitch` bytes apart, onto
    // a page (a new one when the others are full). A piece with no texture when it could not
    // be made.
    Piece Add(const uint32_t* argb, int pitch, int width, int height);
    // Gives back the place of a piece that Add gave (its texture, if it had one of its own).
    // With every piece given back the pages go too: that is how the caches, cleared after
    // the graphics device lost its textures, get fresh pages.
    void Remove(const Piece& piece);
    // One pixel of opaque white inside a white patch: flat colour drawn as this pixel
    // stretched and tinted goes with the pictures of its page.
    const Piece& White();
    // A round dot, solid in the middle and soft at the rim, white: particles are drawn with it.
    const Piece& Dot();
    int Pages() const { return static_cast<int>(pages.size()); }
    int PageSize() const { return pageSize; }
    int OwnTextures() const { return ownTextures; }

private:
    struct Page {
        explicit Page(int size) : packer(size, size) {}
        SDL_Texture* texture = nullptr;
        AtlasPacker packer;
    };
    Piece Upload(Page& page, int index, const AtlasPacker::Spot& spot, const uint32_t* argb,
                 int pitch, int width, int height);
    Piece OwnTexture(const uint32_t* argb, int pitch, int width, int height);
    Piece Place(const uint32_t* argb, int pitch, int width, int height);
    void Clear();

    SDL_Renderer* renderer;
    int pageSize = kPageSize;
    bool pagesRefused = false; // the renderer would not make a page: every piece on its own
    std::vector<std::unique_ptr<Page>> pages;
    std::vector<uint32_t> bordered; // reused for each upload
    Piece white;
    Piece dot;
    int ownTextures = 0;
    int given = 0; // pieces given by Add and not yet back (the white pixel and the dot aside)
};

} // namespace mk
