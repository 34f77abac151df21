// The page's icons, made from the art book when the page is built:
//   node mergekeep-icon.js ART_FOLDER PICTURE SIZE BACKGROUND OUT.png
// draws the picture over a square of the BACKGROUND colour (#rrggbb), within the middle
// seven tenths, where a phone's round or squircle icon mask never cuts it.
#include "media/ArtBook.h"
#include "platform/sdl/SvgRasterizer.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "mergekeep-icon: %s\n", message.c_str());
    return 1;
}

std::optional<uint32_t> ParseColour(std::string_view text) {
    uint32_t rgb = 0;
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    if (error != std::errc() || end != text.data() + 7)
        return std::nullopt;
    return rgb << 8 | 0xff;
}

// `over` (straight alpha) onto the opaque `under`, both packed RGBA8888.
uint32_t Blend(uint32_t under, uint32_t over) {
    const uint32_t alpha = over & 0xff;
    uint32_t out = 0xff;
    for (int shift = 8; shift <= 24; shift += 8) {
        const uint32_t a = (over >> shift) & 0xff;
        const uint32_t b = (under >> shift) & 0xff;
        out |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6)
        return Fail("usage: ART_FOLDER PICTURE SIZE BACKGROUND OUT.png");
    const std::string_view sizeText = argv[3];
    int size = 0;
    const auto [end, error] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 ||
        size > 1024)
        return Fail("the size must be 16 to 1024 pixels");
    const std::optional<uint32_t> background = ParseColour(argv[4]);
    if (!background)
        return Fail("the background must be #rrggbb");

    const mk::ArtBook book(argv[1]);
    const std::optional<std::string> svg = book.Svg(argv[2]);
    if (!svg)
        return Fail(std::string("the art book has no picture ") + argv[2]);
    const int inner = size * 7 / 10;
    std::vector<uint32_t> picture;
    if (!mk::SvgRasterizer::Rasterize(*svg, inner, inner, picture))
        return Fail(std::string("the picture ") + argv[2] + " did not draw");

    std::vector<uint32_t> icon(static_cast<size_t>(size) * static_cast<size_t>(size), *background);
    const int at = (size - inner) / 2;
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
            uint32_t& pixel = icon[static_cast<size_t>(y + at) * static_cast<size_t>(size) +
                                   static_cast<size_t>(x + at)];
            pixel = Blend(pixel, picture[static_cast<size_t>(y) * static_cast<size_t>(inner) +
                                         static_cast<size_t>(x)]);
        }
    }
    if (!mk::SvgRasterizer::SavePng(argv[5], size, size, icon))
        return Fail(std::string("cannot write ") + argv[5]);
    return 0;
}
