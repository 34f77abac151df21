// Numbers on labels as players read them.
#include "data/ShownNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace mk {
namespace {

TEST(ShownNumberTest, WholeFromTenUpOneDecimalBelowAndNoFloatNoise) {
    struct Case {
        float value;
        const char* shown;
    };
    // The rounded value decides the form: 9.96 becomes 10 and loses its decimal, while 9.94 stays
    // 9.9. A zero decimal is dropped, and -0.04 shows no minus sign.
    const Case cases[] = {
        {8.400001f, "8.4"},   {84.00001f, "84"},
        {24.4f, "24"},        {14.4f, "14"},
        {2.0f, "2"},          {9.96f, "10"},
        {9.94f, "9.9"},       {0.04f, "0"},
        {-0.04f, "0"},        {0.05f, "0.1"},
        {-3.25f, "-3.3"},     {150.5f, "151"},
        {1e9f, "1000000000"}, {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownNumber::Of(c.value), c.shown) << c.value;
    // The two halves are formatted separately, so 7.2 keeps its decimal and 24.4 does not.
    EXPECT_EQ(ShownNumber::Health(7.2000003f, 24.4f), "7.2/24");
}

} // namespace
} // namespace mk
