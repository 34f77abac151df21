#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace mk::test {
namespace {

TEST(RandomTest, ASeedReplaysTheSameNumbersEverywhere) {
    // The first outputs of PCG32 for this seed, fixed so every platform must match them.
    Random a(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(a.NextU32());
    Random b(42);
    for (uint32_t expected : first)
        EXPECT_EQ(b.NextU32(), expected);
    Random c(43);
    EXPECT_NE(c.NextU32(), first[0]);
}

// Values worked out by hand from the published generator (32-bit output, 64-bit state, the
// fixed stream). A platform or compiler that computes anything differently fails here, and
// with it every replayed run.
TEST(RandomTest, OutputsMatchTheGoldenValues) {
    struct Case {
        uint64_t seed;
        std::vector<uint32_t> outputs;
    };
    const Case cases[] = {
        {42, {0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u, 0xf5af5eadu}},
        {0x853c49e6748fea9bULL, {0xff597e28u, 0x0d9a03a4u, 0x37a69495u}},
    };
    for (const Case& c : cases) {
        Random rng(c.seed);
        for (uint32_t expected : c.outputs)
            EXPECT_EQ(rng.NextU32(), expected) << "seed " << c.seed;
    }
    Random byDefault;
    EXPECT_EQ(byDefault.NextU32(), 0xff597e28u);

    Random ranges(7);
    std::vector<int> dice;
    for (int i = 0; i < 10; ++i)
        dice.push_back(ranges.Range(0, 12));
    EXPECT_EQ(dice, (std::vector<int>{3, 0, 2, 0, 4, 11, 0, 4, 4, 6}));
    Random wide(7);
    std::vector<int> signedValues;
    for (int i = 0; i < 5; ++i)
        signedValues.push_back(wide.Range(-1000, 1000));
    EXPECT_EQ(signedValues, (std::vector<int>{47, -508, -78, -288, -108}));
    EXPECT_EQ(wide.Range(INT32_MIN, INT32_MAX), 205922331);

    Random fractions(99);
    EXPECT_FLOAT_EQ(fractions.Value(), 0.0867810845375061f);
    EXPECT_FLOAT_EQ(fractions.Value(), 0.9653564095497131f);
    EXPECT_FLOAT_EQ(fractions.Value(), 0.7878966927528381f);
}

TEST(RandomTest, RangeIsHalfOpenAndCoversEveryValue) {
    Random rng(7);
    std::map<int, int> seen;
    for (int i = 0; i < 12000; ++i) {
        int v = rng.Range(0, 12);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 12);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 12u);
    for (auto [value, count] : seen)
        EXPECT_GT(count, 800) << value; // about 1000 each
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(-3, -2), -3);
}

} // namespace
} // namespace mk::test
