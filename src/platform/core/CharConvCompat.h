#pragma once

// The browser toolchain's standard library (libc++ 13) reads and writes integers with
// std::from_chars / std::to_chars but has no floating-point overloads. The browser build
// includes this header ahead of every source, so the game's code spells numbers one way on
// every build. Desktop libraries have their own overloads and never see these.
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

namespace mk_charconv {

// The part of [first, last) that from_chars would look at for a decimal number: strtod
// alone would also skip spaces, take a '+' and read hexadecimal.
inline std::string DecimalPrefix(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    if (p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return std::string(first, last); // inf / nan, as strtod reads them
    while (p != last && (std::strchr("0123456789.eE", *p) != nullptr ||
                         ((*p == '+' || *p == '-') && (p[-1] == 'e' || p[-1] == 'E'))))
        ++p;
    return std::string(first, p);
}

template <typename T, typename Parse>
from_chars_result FromChars(const char* first, const char* last, T& value, Parse parse) {
    const std::string text = DecimalPrefix(first, last);
    if (text.empty() || text == "-")
        return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const T parsed = parse(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE)
        return {ptr, errc::result_out_of_range};
    value = parsed;
    return {ptr, errc{}};
}

inline to_chars_result Print(char* first, char* last, const char* format, int precision,
                             double value) {
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format, precision, value);
    if (n < 0 || n > last - first)
        return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc{}};
}

inline const char* Format(chars_format fmt) {
    switch (fmt) {
    case chars_format::scientific:
        return "%.*e";
    case chars_format::fixed:
        return "%.*f";
    default:
        return "%.*g";
    }
}

// The shortest text that reads back as the same value, as to_chars without a precision.
template <typename T>
to_chars_result Shortest(char* first, char* last, T value, T (*parse)(const char*, char**)) {
    char buf[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (parse(buf, nullptr) == value || digits == 17)
            break;
    }
    const size_t n = std::strlen(buf);
    if (n > static_cast<size_t>(last - first))
        return {last, errc::value_too_large};
    std::memcpy(first, buf, n);
    return {first + n, errc{}};
}

} // namespace mk_charconv

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return mk_charconv::FromChars(first, last, value,
                                  [](const char* s, char** e) { return std::strtof(s, e); });
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return mk_charconv::FromChars(first, last, value,
                                  [](const char* s, char** e) { return std::strtod(s, e); });
}

inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt,
                                int precision) {
    return mk_charconv::Print(first, last, mk_charconv::Format(fmt), precision, value);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt,
                                int precision) {
    return mk_charconv::Print(first, last, mk_charconv::Format(fmt), precision, value);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return mk_charconv::Shortest<float>(first, last, value, &std::strtof);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return mk_charconv::Shortest<double>(first, last, value, &std::strtod);
}

} // namespace std

#endif
