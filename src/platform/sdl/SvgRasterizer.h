#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace mk {

// Turns SVG text into pixels and pixels into PNG files, through the SVG and PNG support of the
// image library. Pixels are RGBA8888: one uint32_t per pixel, rows top to bottom, packed as
// (R << 24) | (G << 16) | (B << 8) | A with straight (not premultiplied) alpha. That is the
// packed-value meaning of SDL_PIXELFORMAT_RGBA8888, so a texture of that format takes the
// buffer as it is; in memory on a little-endian machine the bytes of a pixel read A, B, G, R.
class SvgRasterizer {
public:
    // Draws the picture to fit width x height pixels, keeping its aspect ratio and centring it;
    // the uncovered border stays transparent. rgbaOut is resized to width * height. False
    // (rgbaOut emptied) when the text is not an SVG picture or the sizes are not positive.
    static bool Rasterize(std::string_view svgText, int width, int height,
                          std::vector<uint32_t>& rgbaOut);

    // Writes width x height RGBA8888 pixels (as above) to a PNG file. False when the sizes do
    // not match the buffer or the file cannot be written.
    static bool SavePng(const std::filesystem::path& path, int width, int height,
                        const std::vector<uint32_t>& rgba);
};

} // namespace mk
