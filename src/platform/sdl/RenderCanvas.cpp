/*
 * Clears a canvas for a new frame and reads the drawn frame back. The renderer's viewport links
 * the two: ClearFrame leaves it on the game area, and ReadPixels takes both size and pixels from
 * it. So a frame must have been begun, and the viewport left alone, for ReadPixels and SavePng to
 * give the game area.
 */
#include "platform/sdl/RenderCanvas.h"

#include "platform/core/Log.h"
#include "platform/sdl/SvgRasterizer.h"

#include <SDL.h>

#include <string>

namespace mk {

void RenderCanvas::ClearFrame(SDL_Renderer* r, int gameX, int gameY, int gameW, int gameH) {
    SDL_RenderSetViewport(r, nullptr);
    // A clip left from the previous frame would cut the background fill below short.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    // A game area that covers the whole output needs no clear, as the fill below reaches every
    // pixel.
    if (gameX > 0 || gameY > 0 || gameW < outW || gameH < outH) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255); // the letterbox bars
        SDL_RenderClear(r);
    }
    const SDL_Rect game{gameX, gameY, gameW, gameH};
    SDL_RenderSetViewport(r, &game);
    SDL_SetRenderDrawColor(r, 0x1d, 0x2b, 0x3a, 255); // behind everything the cameras draw
    SDL_RenderFillRect(r, nullptr);
}

bool RenderCanvas::ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) {
    SDL_Renderer* r = Renderer();
    if (r == nullptr)
        return false;
    // With no rectangle the renderer reads its current viewport: the game area.
    SDL_Rect area;
    SDL_RenderGetViewport(r, &area);
    width = area.w;
    height = area.h;
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    // The last argument is the bytes in a row, four to a pixel. On failure the pixels are emptied,
    // but width and height keep the viewport's size.
    if (width <= 0 || height <= 0 ||
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA8888, rgba.data(), width * 4) != 0) {
        Log::Error(std::string("could not read the frame back: ") + SDL_GetError());
        rgba.clear();
        return false;
    }
    return true;
}

bool RenderCanvas::SavePng(const std::filesystem::path& path) {
    std::vector<uint32_t> rgba;
    int w = 0;
    int h = 0;
    if (!ReadPixels(rgba, w, h))
        return false;
    if (!SvgRasterizer::SavePng(path, w, h, rgba)) {
        Log::Error("could not write the screenshot " + path.string());
        return false;
    }
    return true;
}

} // namespace mk
