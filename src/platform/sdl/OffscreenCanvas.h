#pragma once

#include "platform/sdl/RenderCanvas.h"

#include <memory>

struct SDL_Surface;

namespace mk {

// A software renderer drawing into a surface in memory: no display needed. Headless runs
// draw their screenshots here, and the render benchmark measures it.
class OffscreenCanvas : public RenderCanvas {
public:
    // Nothing (and an error line) when the surface or renderer cannot be made. Needs a
    // started SdlRuntime.
    static std::unique_ptr<OffscreenCanvas> Create(int width, int height);
    ~OffscreenCanvas() override;
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SDL_Renderer* Renderer() override { return renderer; }
    Vector2 GameSize() const override;
    void BeginFrame() override;

private:
    OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

} // namespace mk
