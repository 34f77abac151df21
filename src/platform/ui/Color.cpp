/*
 * Turns hex text into a colour and back, two digits to a channel. TryFromHex checks the length and
 * every digit before it parses the pairs, and FromHex puts white in place of a failure.
 */
#include "platform/ui/Color.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace mk {

namespace {

std::optional<float> Channel(std::string_view two) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (ec != std::errc() || end != two.data() + two.size())
        return std::nullopt;
    return static_cast<float>(value) / 255.0f;
}

int Byte(float channel) {
    // Clamping keeps a channel outside 0..1 within two digits, which the 9-byte buffer of ToHex
    // relies on. A channel of 0.5 gives 127.5, rounded to 128 and printed as 80.
    float c = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<int>(std::lround(c * 255.0f));
}

} // namespace

std::optional<Color> Color::TryFromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return std::nullopt; // from_chars would take a sign or stop early otherwise
    Color c;
    // Six digits fill only the first three channels, so alpha keeps its default of 1.
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i * 2 < hex.size(); ++i) {
        std::optional<float> v = Channel(hex.substr(i * 2, 2));
        if (!v)
            return std::nullopt;
        *channels[i] = *v;
    }
    return c;
}

Color Color::FromHex(std::string_view hex) {
    return TryFromHex(hex).value_or(White());
}

std::string Color::ToHex() const {
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", Byte(r), Byte(g), Byte(b), Byte(a));
    return text;
}

} // namespace mk
