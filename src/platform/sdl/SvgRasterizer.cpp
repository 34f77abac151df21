#include "platform/sdl/SvgRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <string>

namespace mk {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

bool SvgRasterizer::Rasterize(std::string_view svgText, int width, int height,
                              std::vector<uint32_t>& rgbaOut) {
    rgbaOut.clear();
    // Text that is no SVG at all is refused here: the library's parser leaks on such input.
    if (width <= 0 || height <= 0 || svgText.find("<svg") == std::string_view::npos) {
        return false;
    }
    // The SVG parser edits its input in place and wants a terminating zero; SDL copies the
    // stream into its own buffer, so a read-only view of our text is enough.
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (rw == nullptr) {
        return false;
    }
    SurfacePtr loaded(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    if (!loaded) {
        return false;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA8888, 0));
    if (!converted) {
        return false;
    }
    // The loader keeps the picture's aspect ratio, so its surface may be smaller than asked
    // along one axis (or a pixel larger from rounding up): centre it and crop the excess.
    rgbaOut.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    const int w = std::min(converted->w, width);
    const int h = std::min(converted->h, height);
    const int dstX = (width - w) / 2;
    const int dstY = (height - h) / 2;
    const int srcX = (converted->w - w) / 2;
    const int srcY = (converted->h - h) / 2;
    if (SDL_LockSurface(converted.get()) != 0) {
        rgbaOut.clear();
        return false;
    }
    const auto* pixels = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(srcY + y) *
                                                                         converted->pitch);
        std::copy(row + srcX, row + srcX + w,
                  rgbaOut.begin() + static_cast<ptrdiff_t>(dstY + y) * width + dstX);
    }
    SDL_UnlockSurface(converted.get());
    return true;
}

bool SvgRasterizer::SavePng(const std::filesystem::path& path, int width, int height,
                            const std::vector<uint32_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    // The surface only borrows the buffer; IMG_SavePNG reads it and does not keep it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba.data()), width,
                                                          height, 32, width * 4,
                                                          SDL_PIXELFORMAT_RGBA8888));
    if (!surface) {
        return false;
    }
    const std::string file = path.string();
    return IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

} // namespace mk
