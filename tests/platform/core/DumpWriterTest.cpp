/*
 * Checks how dump values convert numbers and lists, and how the writer stores keyed entries in
 * order.
 */
#include "platform/core/DumpWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace mk {
namespace {

// std::get throws if the value holds another type, so this also checks that floats are stored as
// double.
double NumberOf(const DumpValue& v) {
    return std::get<double>(v.Get());
}

TEST(DumpWriter, ASecondSetReplacesTheValueAndKeepsTheKeysFirstPlace) {
    DumpWriter out;
    out.Set("hp", 10);
    out.Set("kind", "BaseTower");
    // The new value takes over the old entry, so hp stays ahead of kind.
    out.Set("hp", 4); // a derived component overwriting its base's key
    ASSERT_EQ(out.Entries().size(), 2u);
    EXPECT_EQ(out.Entries()[0].key, "hp");
    EXPECT_EQ(std::get<long long>(out.Entries()[0].value.Get()), 4);
    EXPECT_EQ(std::get<std::string>(out.Find("kind")->Get()), "BaseTower");
    EXPECT_EQ(out.Find("missing"), nullptr);
}

TEST(DumpWriter, FloatsKeepSevenSignificantDigitsAndEndlessOnesAreNull) {
    // 0.3f widened directly would be about 0.3000000119, so exact equality shows that the value
    // was rounded.
    EXPECT_EQ(NumberOf(DumpValue(0.3f)), 0.3);
    EXPECT_EQ(NumberOf(DumpValue(-687.876f)), -687.876);
    EXPECT_EQ(NumberOf(DumpValue(1.0f / 1.2f)), 0.8333333);
    EXPECT_EQ(NumberOf(DumpValue(25.0f)), 25.0);
    EXPECT_TRUE(DumpValue(std::numeric_limits<float>::infinity()).IsNull());
    EXPECT_TRUE(DumpValue(std::numeric_limits<float>::quiet_NaN()).IsNull());
}

TEST(DumpWriter, ListsTakeEachItemAsAValue) {
    const std::vector<std::vector<int>> decks{{0, 1}, {}};
    const std::vector<bool> shown{true, false};
    // Copied, not bound by reference, because the temporary DumpValue dies at the end of the
    // statement.
    const DumpValue::List fromDecks = std::get<DumpValue::List>(DumpValue(decks).Get());
    ASSERT_EQ(fromDecks.size(), 2u);
    const DumpValue::List first = std::get<DumpValue::List>(fromDecks[0].Get());
    EXPECT_EQ(std::get<long long>(first[1].Get()), 1);
    EXPECT_TRUE(std::get<DumpValue::List>(fromDecks[1].Get()).empty());
    // std::vector<bool> yields proxy objects, which must still be stored as bool.
    const DumpValue::List flags = std::get<DumpValue::List>(DumpValue(shown).Get());
    EXPECT_EQ(std::get<bool>(flags[0].Get()), true);
    EXPECT_EQ(std::get<bool>(flags[1].Get()), false);
}

} // namespace
} // namespace mk
