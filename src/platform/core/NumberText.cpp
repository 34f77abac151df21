/*
 * Converts between text and numbers without consulting the locale. The strict readers trim, drop a
 * leading plus and let std::from_chars do the conversion, accepting a result only if the whole
 * text was consumed; the lenient readers wrap them and turn a failure into 0. FormatGeneral goes
 * the other way: it has std::to_chars round to scientific form, then moves the point by hand,
 * reading the exponent back with the lenient int reader.
 */
#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace mk {

namespace {

// A fixed set rather than std::isspace, whose answer depends on the C locale and which is
// undefined for negative char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Number of decimal digits at the start of `text` from `pos` on.
std::size_t CountDigits(std::string_view text, std::size_t pos) {
    std::size_t n = 0;
    while (pos + n < text.size() && IsDigit(text[pos + n])) {
        ++n;
    }
    return n;
}

// True when `body` (already trimmed, sign removed) is digits with an optional point and
// fraction and an optional exponent, with at least one digit in the mantissa.
bool IsPlainDecimal(std::string_view body) {
    std::size_t pos = 0;
    const std::size_t whole = CountDigits(body, pos);
    pos += whole;
    std::size_t fraction = 0;
    if (pos < body.size() && body[pos] == '.') {
        ++pos;
        fraction = CountDigits(body, pos);
        pos += fraction;
    }
    // Rejects "." and "e5", while ".5" and "3." pass with one digit on either side.
    if (whole + fraction == 0) {
        return false;
    }
    if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
        ++pos;
        if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) {
            ++pos;
        }
        const std::size_t exponent = CountDigits(body, pos);
        if (exponent == 0) {
            return false;
        }
        pos += exponent;
    }
    return pos == body.size();
}

// Removes one leading '+' (which std::from_chars does not take); a '-' stays for from_chars.
// Returns false when a sign is not followed by anything.
bool StripPlus(std::string_view& text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // A second sign must fail here: "+-3" would otherwise reach from_chars as "-3" and read as
        // a number.
        return !text.empty() && text.front() != '-' && text.front() != '+';
    }
    return true;
}

} // namespace

std::string_view NumberText::Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<int> NumberText::ParseIntStrict(std::string_view text) {
    text = Trim(text);
    if (!StripPlus(text) || text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // ptr short of end means trailing characters, as in "12a" or "1.5"; ec reports no digits or a
    // value outside int.
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> NumberText::ParseFloatStrict(std::string_view text) {
    text = Trim(text);
    if (!StripPlus(text) || text.empty()) {
        return std::nullopt;
    }
    // Only the grammar check sees the text without its minus; from_chars below still gets it.
    // "--5" fails because the body "-5" does not start with a digit or point.
    const std::string_view body = text.front() == '-' ? text.substr(1) : text;
    // Checked first because from_chars in general format also accepts words such as "inf" and
    // "nan".
    if (!IsPlainDecimal(body)) {
        return std::nullopt;
    }
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

int NumberText::ParseIntLenient(std::string_view text) {
    return ParseIntStrict(text).value_or(0);
}

float NumberText::ParseFloatLenient(std::string_view text) {
    return ParseFloatStrict(text).value_or(0.0f);
}

std::string NumberText::FormatGeneral(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    if (value == 0.0f) {
        return "0"; // also negative zero
    }

    // Seven significant digits, correctly rounded, as d.dddddde±x; then laid out without
    // exponent so labels never show one.
    char buf[32];
    // The longest result, such as -1.234568e+38, takes 13 characters, so the buffer cannot run
    // out.
    const auto result =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    const std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));

    const bool negative = sci.front() == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < ePos; ++i) {
        if (sci[i] != '.') {
            digits.push_back(sci[i]);
        }
    }
    // 0.5 arrives as 5.000000e-01, so its digits "5000000" shrink to "5".
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    // The exponent text has a sign and leading zeros, such as "+07"; the int reader takes both and
    // gives 7.
    const int exponent = NumberText::ParseIntLenient(sci.substr(ePos + 1));

    std::string out;
    if (negative) {
        out.push_back('-');
    }
    // 0.00001 has digits "1" and exponent -5, so four zeros follow the point before the digit.
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    // The point falls at or after the last digit, so zeros fill up the whole part: 12345678 gives
    // "1234568" with 8 whole digits, hence one zero and "12345680".
    if (digits.size() <= wholeDigits) {
        out += digits;
        out.append(wholeDigits - digits.size(), '0');
        return out;
    }
    // 6.25 has digits "625" and exponent 0, so one digit goes before the point and "25" after it.
    out.append(digits, 0, wholeDigits);
    out.push_back('.');
    out.append(digits, wholeDigits, std::string::npos);
    return out;
}

} // namespace mk
