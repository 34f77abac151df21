#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mk {

// Number texts of the game: reading the numbers in its data texts and writing numbers into
// labels. Everything here is independent of the machine's language settings: the decimal
// separator is always a point.
class NumberText {
public:
    // The text without surrounding white space (space, tab, line feed, carriage return,
    // vertical tab, form feed).
    static std::string_view Trim(std::string_view text);

    // Optionally signed decimal digits ("+12", "-3", " 7 "), surrounding white space ignored.
    // Nothing else is accepted: no fraction, no exponent, no thousands separator. A value
    // outside the range of int does not read.
    static std::optional<int> ParseIntStrict(std::string_view text);

    // An optionally signed decimal number with an optional fraction after a point and an
    // optional exponent ("1.5", "-2", "40.0", ".5", "3.", "1e3", "2.5E-2"), surrounding white
    // space ignored. Infinities, NaN, hexadecimal forms, a comma as separator and a value out of
    // the float range do not read.
    static std::optional<float> ParseFloatStrict(std::string_view text);

    // As the strict readers, but a text that does not read gives 0.
    static int ParseIntLenient(std::string_view text);
    static float ParseFloatLenient(std::string_view text);

    // The general number format of the labels: the value rounded to seven significant digits,
    // written without trailing zeros and without exponent (1 -> "1", 0.5 -> "0.5",
    // 6.25 -> "6.25", 12345678 -> "12345680", 0.00001 -> "0.00001"). Negative zero is "0";
    // NaN is "NaN" and the infinities are "Infinity" and "-Infinity".
    static std::string FormatGeneral(float value);
};

} // namespace mk
