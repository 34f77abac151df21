/*
 * Draws frames with SDL's software renderer into a 32-bit surface in memory. Create makes the
 * surface first and the renderer on it, and builds a canvas once both exist, so the other methods
 * use them unchecked. The canvas owns both from then on.
 */
#include "platform/sdl/OffscreenCanvas.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <string>

namespace mk {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("an offscreen canvas needs a positive size");
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Error(std::string("could not make the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("could not make the offscreen renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(surface, renderer));
}

OffscreenCanvas::OffscreenCanvas(SDL_Surface* s, SDL_Renderer* r) : surface(s), renderer(r) {}

// The renderer draws into the surface, so it has to go first.
OffscreenCanvas::~OffscreenCanvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

Vector2 OffscreenCanvas::GameSize() const {
    return {static_cast<float>(surface->w), static_cast<float>(surface->h)};
}

// The game area is the whole surface, so ClearFrame finds no bars to paint.
void OffscreenCanvas::BeginFrame() {
    ClearFrame(renderer, 0, 0, surface->w, surface->h);
}

} // namespace mk
