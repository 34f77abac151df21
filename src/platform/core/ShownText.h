#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mk {

// Text from a file or a command line made fit for an error line: what cannot be printed is
// escaped, so a message quoting it is always valid UTF-8 (a scene dump or a log of it never
// breaks on half a letter).
class ShownText {
public:
    static constexpr size_t kWord = 64;

    // `text` with line feeds, tabs and carriage returns as \n, \t, \r, other control bytes and
    // every byte that is not part of a well-formed UTF-8 letter as \xNN; anything over `limit`
    // bytes is cut at a whole letter and "..." follows.
    static std::string Of(std::string_view text, size_t limit = kWord);

    // Bytes of the well-formed UTF-8 letter that starts at `at`, or 1 when none starts there
    // (a stray byte counts alone). `at` must lie inside `text`.
    static size_t LetterLength(std::string_view text, size_t at);
};

} // namespace mk
