#include "app/ScriptCompare.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

using Op = ScriptCompare::Op;

TEST(ScriptCompareTest, EveryOperatorReadsBackFromItsText) {
    for (Op op : {Op::Equal, Op::NotEqual, Op::Less, Op::LessEqual, Op::Greater, Op::GreaterEqual,
                  Op::Contains}) {
        SCOPED_TRACE(std::string(ScriptCompare::Text(op)));
        EXPECT_EQ(ScriptCompare::Read(ScriptCompare::Text(op)), op);
        EXPECT_NE(ScriptCompare::Choices().find(ScriptCompare::Text(op)), std::string::npos);
    }
    EXPECT_EQ(ScriptCompare::Read("=<"), std::nullopt);
    EXPECT_EQ(ScriptCompare::Read(""), std::nullopt);
}

// Each operator against a side below, equal to and above; as numbers, and as text.
TEST(ScriptCompareTest, EachOperatorHoldsWhereItShould) {
    struct Case {
        Op op;
        bool below, equal, above; // found < expected, found == expected, found > expected
    };
    const Case cases[] = {
        {Op::Equal, false, true, false},   {Op::NotEqual, true, false, true},
        {Op::Less, true, false, false},    {Op::LessEqual, true, true, false},
        {Op::Greater, false, false, true}, {Op::GreaterEqual, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ScriptCompare::Text(c.op)));
        // Numbers: 9 < 10 (as text "9" would sort after "10"); 0.1 + rounding equals 0.1.
        EXPECT_EQ(ScriptCompare::Holds(c.op, "9", "10"), c.below);
        EXPECT_EQ(ScriptCompare::Holds(c.op, "0.1000000001", "0.1"), c.equal);
        EXPECT_EQ(ScriptCompare::Holds(c.op, "-2", "-3"), c.above);
        // Text, where either side is no number.
        EXPECT_EQ(ScriptCompare::Holds(c.op, "Day 1", "Day 2"), c.below);
        EXPECT_EQ(ScriptCompare::Holds(c.op, "Day 2", "Day 2"), c.equal);
        EXPECT_EQ(ScriptCompare::Holds(c.op, "10", "1x"), c.below); // text: '0' < 'x'
    }
    EXPECT_TRUE(ScriptCompare::Holds(Op::Contains, "Wave 2/5", "2/5"));
    EXPECT_FALSE(ScriptCompare::Holds(Op::Contains, "Wave 2/5", "3/5"));
    EXPECT_TRUE(ScriptCompare::Holds(Op::Contains, "12", "12")); // numbers too, as text
}

} // namespace
} // namespace mk
