/*
 * Turns arbitrary bytes into printable text for quoting in messages. Of walks the input letter by
 * letter: LetterLength measures the one at the current position, using LeadOf for what its first
 * byte permits, and that length decides between copying and escaping. No state is kept between
 * calls.
 */
#include "platform/core/ShownText.h"

#include <algorithm>

namespace mk {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length a UTF-8 lead byte announces, and the range its first continuation byte must lie
// in (which refuses overlong forms, surrogates and values past U+10FFFF); 0 for no lead byte.
struct Lead {
    size_t length;
    unsigned char low;
    unsigned char high;
};

Lead LeadOf(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};
    // Tested ahead of the E1 to EF range that contains it, or surrogates would pass.
    if (b == 0xED)
        return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF};
    if (b == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

size_t ShownText::LetterLength(std::string_view text, size_t at) {
    const auto first = static_cast<unsigned char>(text[at]);
    if (first < 0x80)
        return 1;
    const Lead lead = LeadOf(first);
    // A letter cut off by the end of the text counts as a stray byte, which also keeps the reads
    // below in range.
    if (lead.length == 0 || at + lead.length > text.size())
        return 1;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < lead.low || second > lead.high)
        return 1;
    for (size_t i = 2; i < lead.length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return lead.length;
}

std::string ShownText::Of(std::string_view text, size_t limit) {
    std::string shown;
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = LetterLength(text, i);
        // The limit counts input bytes, not the longer escaped output. With limit 4, "abc" and
        // then a two-byte letter stops at i = 3, as 3 + 2 > 4, and gives "abc...".
        if (i + length > limit)
            break;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (length > 1) {
            shown.append(text.substr(i, length));
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Control bytes, DEL, and bytes from 0x80 up that belong to no well-formed letter.
            AppendEscaped(shown, byte);
        } else {
            shown += static_cast<char>(byte);
        }
        i += length;
    }
    if (i < text.size())
        shown += "...";
    return shown;
}

} // namespace mk
