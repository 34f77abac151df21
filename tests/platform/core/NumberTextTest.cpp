/*
 * Pins down how numbers are read from text and written back, mostly through tables of input and
 * expected result. Each parsing table is run through both the strict and the lenient parser, so
 * one row fixes the two answers together. The remaining tests cover trimming, a locale with a
 * decimal comma, and the round trip from float to text and back.
 */
#include "platform/core/NumberText.h"
#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace mk {
namespace {

struct IntCase {
    const char* text;
    // Empty when the strict parser must refuse the text.
    std::optional<int> value;
};

TEST(NumberText, ParseIntStrictTable) {
    // White space around the number is accepted, inside it is not. 2147483648 is one above the
    // largest int and is refused rather than clamped or wrapped.
    const IntCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+8", 8},
        {"  12\r", 12},
        {"\t3\n", 3},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"x", std::nullopt},
        {"3x", std::nullopt},
        {"1 2", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::ParseIntStrict(c.text), c.value) << '"' << c.text << '"';
        // Lenient means 0 for whatever strict refuses, not a best effort: "3x" gives 0, not 3.
        EXPECT_EQ(NumberText::ParseIntLenient(c.text), c.value.value_or(0)) << '"' << c.text << '"';
    }
}

struct FloatCase {
    const char* text;
    std::optional<float> value;
};

TEST(NumberText, ParseFloatStrictTable) {
    // Digits may be missing on one side of the point but not on both. Words for infinity and NaN,
    // hexadecimal, and values too large for a float such as 1e60 are refused, though strtof would
    // take them.
    const FloatCase cases[] = {
        {"1.5", 1.5f},          {"40.0", 40.0f},       {"-2", -2.0f},
        {"+0.25", 0.25f},       {".5", 0.5f},          {"3.", 3.0f},
        {"1e3", 1000.0f},       {"2.5E-2", 0.025f},    {"1e+2", 100.0f},
        {" 6.25\r", 6.25f},     {"", std::nullopt},    {".", std::nullopt},
        {"-.", std::nullopt},   {"1e", std::nullopt},  {"e5", std::nullopt},
        {"1,5", std::nullopt},  {"x", std::nullopt},   {"1.5x", std::nullopt},
        {"inf", std::nullopt},  {"nan", std::nullopt}, {"0x10", std::nullopt},
        {"1e60", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::ParseFloatStrict(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(NumberText::ParseFloatLenient(c.text), c.value.value_or(0.0f))
            << '"' << c.text << '"';
    }
}

// A machine set to a language with a decimal comma still reads and writes a point.
TEST(NumberText, DecimalPointWhateverTheLocale) {
    if (!test::UseDecimalCommaLocale()) {
        GTEST_SKIP() << "no locale with a decimal comma available";
    }
    // Proves that the locale took effect; without this the checks below could pass under an
    // ordinary decimal point.
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the locale really uses a decimal comma";
    EXPECT_EQ(NumberText::ParseFloatStrict("1.5"), 1.5f);
    EXPECT_EQ(NumberText::ParseFloatStrict("1,5"), std::nullopt);
    EXPECT_EQ(NumberText::FormatGeneral(8.4f), "8.4");
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
}

TEST(NumberText, TrimKeepsInnerSpace) {
    EXPECT_EQ(NumberText::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(NumberText::Trim("\r\n"), "");
}

struct FormatCase {
    float value;
    const char* text;
};

TEST(NumberText, FormatGeneralTable) {
    // At most seven significant digits and no exponent: 12345678 is written as 12345680, and 1e10
    // in full. Negative zero loses its sign.
    const FormatCase cases[] = {
        {1.0f, "1"},
        {0.5f, "0.5"},
        {100.0f, "100"},
        {6.25f, "6.25"},
        {8.4f, "8.4"},
        {15.0f, "15"},
        {-3.5f, "-3.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {123456.7f, "123456.7"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "12345680"},
        {1e10f, "10000000000"},
        {0.00001f, "0.00001"},
        {0.000123456f, "0.000123456"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::FormatGeneral(c.value), c.text) << c.value;
    }
}

// What the labels write reads back to the same float whenever seven digits hold it.
TEST(NumberText, FormatGeneralReadsBack) {
    // These need seven digits or fewer. A third would not survive: it is written as 0.3333333,
    // which reads back as a neighbouring float.
    for (const float v : {0.75f, 12.5f, 250.0f, 1.2f, 137.5752f, -0.02f}) {
        EXPECT_EQ(NumberText::ParseFloatStrict(NumberText::FormatGeneral(v)), v) << v;
    }
}

} // namespace
} // namespace mk
