// Quoting text from files in error lines: whatever the bytes, the quote is valid UTF-8 with
// whole letters kept and everything else escaped.
#include "platform/core/ShownText.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mk {
namespace {

TEST(ShownTextTest, KeepsWholeLettersAndEscapesEverythingElse) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"a\tb\r\n", "a\\tb\\r\\n"},
        {std::string("nul\0bel\x07", 8), "nul\\x00bel\\x07"},
        {"\x7F", "\\x7F"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},               // e acute, two bytes
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},             // the euro sign, three
        {"\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},     // four
        {"half \xC3", "half \\xC3"},                  // a letter cut off at the end
        {"\xC3(", "\\xC3("},                          // a lead byte without its follower
        {"\xA9", "\\xA9"},                            // a follower alone
        {"\xC0\x80", "\\xC0\\x80"},                   // an overlong NUL
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate half
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xFF\xFE", "\\xFF\\xFE"},
    };
    for (const Case& c : cases) {
        const std::string shown = ShownText::Of(c.text);
        EXPECT_EQ(shown, c.shown) << c.text;
        // A JSON writer refuses invalid UTF-8: every quote must pass it.
        EXPECT_NO_THROW((void)nlohmann::json(shown).dump()) << c.text;
    }
}

TEST(ShownTextTest, CutsLongTextsAtAWholeLetter) {
    EXPECT_EQ(ShownText::Of("abcdef", 6), "abcdef");
    EXPECT_EQ(ShownText::Of("abcdefg", 6), "abcdef...");
    // The e acute would end past the limit: it goes whole, not in half.
    EXPECT_EQ(ShownText::Of("abcde\xC3\xA9z", 6), "abcde...");
    EXPECT_EQ(ShownText::Of(std::string(100, 'x')).size(), ShownText::kWord + 3);
}

TEST(ShownTextTest, LetterLengthCountsAStrayByteAlone) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xC3";
    EXPECT_EQ(ShownText::LetterLength(text, 0), 1u);
    EXPECT_EQ(ShownText::LetterLength(text, 1), 2u);
    EXPECT_EQ(ShownText::LetterLength(text, 2), 1u); // inside a letter: no letter starts there
    EXPECT_EQ(ShownText::LetterLength(text, 3), 3u);
    EXPECT_EQ(ShownText::LetterLength(text, 6), 1u); // cut off by the end
}

} // namespace
} // namespace mk
