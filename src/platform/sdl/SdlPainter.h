#pragma once

#include "platform/sdl/TextureAtlas.h"
#include "platform/ui/Color.h"

#include <SDL.h>

#include <vector>

namespace mk {

// Four corners on screen, in pixels of the game area: what was the top-left, top-right,
// bottom-right and bottom-left of a rectangle before it was turned (or mirrored).
struct ScreenQuad {
    SDL_FPoint tl;
    SDL_FPoint tr;
    SDL_FPoint br;
    SDL_FPoint bl;

    // The part between fractions u0..u1 across (left to right) and v0..v1 down.
    ScreenQuad Part(float u0, float v0, float u1, float v1) const;
    // The same quad grown (s > 1) or shrunk about `anchor`, then moved by `offset`.
    ScreenQuad Scaled(SDL_FPoint anchor, float s, SDL_FPoint offset) const;
    float Width() const;
    float Height() const;
    // The axis-aligned box around the corners.
    SDL_FRect Bounds() const;
};

// The drawing primitives of the scene renderer over one SDL renderer: textures and flat
// colour over screen quads (turned, mirrored), outlines, soft dots for particles. The draws
// of a frame are kept in order and sent to the renderer by Flush, after every picture of the
// frame has been made: a picture uploaded to a page between two draws from it would split
// what a GL renderer sends as one draw call. On an accelerated renderer flat colour is drawn
// as the atlas's white pixel tinted, so it goes in the same call as the pictures around it.
class SdlPainter {
public:
    // What the last Flush sent, as a GL renderer runs it: draws from one texture that follow
    // each other under one clip are one call; a bind is a draw from another texture than the
    // one before (flat colour of the software renderer uses none).
    struct DrawCounts {
        int draws = 0;
        int calls = 0;
        int binds = 0;
        double pixels = 0; // covered by the draws, overlaps counted as often as drawn
    };

    SdlPainter(SDL_Renderer* renderer, TextureAtlas& atlas);
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }

    // Limits the draws that follow to a rectangle (nullptr: the whole game area).
    void SetClip(const SDL_Rect* clip);

    // The texture (or the `part` of it, in its pixels) stretched over the quad, its colours
    // multiplied by `tint`. A quad that is not turned is snapped to whole pixels, so a
    // texture made at the quad's size is copied pixel for pixel.
    void Texture(SDL_Texture* texture, const SDL_Rect* part, const ScreenQuad& quad, Color tint);
    void Fill(const ScreenQuad& quad, Color color);
    // A frame of `thickness` pixels just inside the quad.
    void Outline(const ScreenQuad& quad, Color color, float thickness);
    // A round soft-edged dot of `radius` pixels.
    void Dot(SDL_FPoint center, float radius, Color color);

    // Sends the draws kept since the last Flush to the renderer, in the order they came.
    void Flush();
    const DrawCounts& LastCounts() const { return counts; }

    // The screen box of a quad that is not turned, in whole pixels; false when it is turned.
    static bool Upright(const ScreenQuad& quad, SDL_Rect& box);

private:
    enum class Kind {
        Copy,     // a texture over a box
        Turned,   // a texture over a turned or mirrored quad
        Fill,     // flat colour over a box (software renderer)
        FillQuad, // flat colour over a turned quad: by the white pixel when accelerated
        Clip,     // a new clip rectangle, or none
    };
    struct Op {
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        SDL_Rect part{};
        bool whole = true; // the whole texture, not `part`
        SDL_Rect box{};
        ScreenQuad quad{};
        SDL_Color color{};
    };
    void Send(const Op& op);
    void Count(const Op& op);

    SDL_Renderer* renderer;
    TextureAtlas& atlas;
    bool accelerated = false;
    std::vector<Op> ops;
    DrawCounts counts;
    // What the counting has seen so far in this Flush.
    SDL_Texture* runTexture = nullptr;
    SDL_Texture* bound = nullptr;
    bool runOpen = false;
};

} // namespace mk
