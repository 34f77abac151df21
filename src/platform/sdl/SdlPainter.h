#pragma once

#include "platform/ui/Color.h"

#include <SDL.h>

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
// colour over screen quads (turned, mirrored), outlines, soft dots for particles.
class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }

    // Limits drawing to a rectangle (nullptr: the whole game area).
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

    // The screen box of a quad that is not turned, in whole pixels; false when it is turned.
    static bool Upright(const ScreenQuad& quad, SDL_Rect& box);

private:
    SDL_Texture* DotTexture();

    SDL_Renderer* renderer;
    SDL_Texture* dot = nullptr;
};

} // namespace mk
