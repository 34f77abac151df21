#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <vector>

struct SDL_Renderer;

namespace mk {

// Where a frame is drawn: the window's renderer or an offscreen one. The scene renderer
// draws through Renderer() into the game area, whose size in pixels is GameSize(); the
// same drawing code serves both, so a headless screenshot shows what the window shows.
class RenderCanvas {
public:
    virtual ~RenderCanvas() = default;

    virtual SDL_Renderer* Renderer() = 0;
    // The game area in pixels (the letterboxed portrait area of a window).
    virtual Vector2 GameSize() const = 0;
    // Clears the whole target (bars included) and makes the game area the drawing area, with
    // its top-left corner at (0, 0).
    virtual void BeginFrame() = 0;
    // Shows the frame (nothing offscreen).
    virtual void Present() {}

    // The game area as it is drawn now, RGBA8888 packed as SvgRasterizer describes. False when
    // the renderer cannot read back.
    bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height);
    // ReadPixels written to a PNG file.
    bool SavePng(const std::filesystem::path& path);

protected:
    // Paints the bars around the game area and the game area's own background; the game area
    // then becomes the renderer's viewport. Both canvases start their frames here.
    static void ClearFrame(SDL_Renderer* renderer, int gameX, int gameY, int gameW, int gameH);
};

} // namespace mk
