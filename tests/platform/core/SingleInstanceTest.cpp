// The single place of a controller: first-keeps and newest-replaces, and never left pointing
// at an instance that is gone.
#include "platform/core/SingleInstance.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

// Passing itself to its base makes Holder a separate type for each rule, so First and Newest have
// separate places and the two blocks below cannot disturb each other.
template <InstanceRule Rule>
struct Holder : SingleInstance<Holder<Rule>, Rule> {
    // The base depends on the template parameter, so its members are found only through this->.
    bool Take() { return this->Claim(this); }
    void Leave() { this->Release(this); }
};

TEST(SingleInstanceTest, EachRuleDecidesWhoHoldsThePlaceAndEndsClearIt) {
    using First = Holder<InstanceRule::FirstKeeps>;
    using Newest = Holder<InstanceRule::NewestReplaces>;
    {
        First a, b;
        EXPECT_TRUE(a.Take());
        EXPECT_FALSE(b.Take()) << "the first live one keeps the place";
        EXPECT_EQ(First::instance, &a);
        b.Leave();
        EXPECT_EQ(First::instance, &a) << "an instance without the place cannot clear it";
        a.Leave();
        EXPECT_EQ(First::instance, nullptr);
        EXPECT_TRUE(b.Take()) << "once the place is free the next one takes it";
        // Frees the place before b goes out of scope, or it would keep the address of a dead
        // object.
        b.Leave();
    }
    {
        Newest a, b;
        EXPECT_TRUE(a.Take());
        EXPECT_TRUE(b.Take());
        EXPECT_EQ(Newest::instance, &b);
        a.Leave();
        EXPECT_EQ(Newest::instance, &b) << "the replaced one's end leaves the newer in place";
        b.Leave();
        EXPECT_EQ(Newest::instance, nullptr);
    }
}

} // namespace
} // namespace mk
