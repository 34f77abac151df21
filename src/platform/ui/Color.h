#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mk {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // "FF5151" (opaque) or "FF515180" (with alpha), an optional leading '#', either case.
    // Anything else gives white, and TryFromHex tells the difference.
    static Color FromHex(std::string_view hex);
    static std::optional<Color> TryFromHex(std::string_view hex);
    // "RRGGBBAA" in upper case, each channel rounded to 0..255.
    std::string ToHex() const;

    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }

    friend bool operator==(const Color& x, const Color& y) = default;
};

} // namespace mk
