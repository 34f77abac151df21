/*
 * Checks the coins and stars that StageRewards works out for a cleared stage. One table of three
 * chapters serves the coin tests: a base reward and a step per chapter, and one percentage for
 * replays. Chapters and stages count from 0, and the stars depend on health alone, so they need no
 * table.
 */
#include "data/StageRewards.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

const StageRewards kRewards({{100, 300, 600}, {20, 30, 40}, 40});

TEST(StageRewards, AFirstClearPaysMoreTheLaterTheStageAndAReplayPaysAShare) {
    struct Case {
        int chapter, stage;
        int first, replay;
    };
    // Chapter 0, stage 9 pays 100 + 9 * 20 = 280 at first. A replay is 40 percent of that, 112,
    // which comes out as 110, and the limit is 110 / 4 = 27 in whole numbers.
    for (const Case& c :
         {Case{0, 0, 100, 40}, Case{0, 9, 280, 110}, Case{1, 0, 300, 120}, Case{2, 9, 960, 380}}) {
        SCOPED_TRACE(testing::Message() << c.chapter << ":" << c.stage);
        EXPECT_EQ(kRewards.ClearCoins(c.chapter, c.stage, ClearKind::First), c.first);
        EXPECT_EQ(kRewards.ClearCoins(c.chapter, c.stage, ClearKind::Replay), c.replay);
        EXPECT_EQ(kRewards.CoinMatLimit(c.chapter, c.stage), c.replay / 4);
    }
    // Every stage pays at least what the one before it pays, across chapters too.
    int last = 0;
    for (int chapter = 0; chapter < 3; ++chapter)
        for (int stage = 0; stage < 10; ++stage) {
            const int coins = kRewards.ClearCoins(chapter, stage, ClearKind::Replay);
            EXPECT_GE(coins, last) << chapter << ":" << stage;
            last = coins;
        }
}

TEST(StageRewards, AStageOutsideTheTablePaysNothing) {
    // The table holds chapters 0 to 2, so 3 is the first one past its end.
    EXPECT_EQ(kRewards.ClearCoins(3, 0, ClearKind::First), 0);
    EXPECT_EQ(kRewards.ClearCoins(-1, 0, ClearKind::First), 0);
    EXPECT_EQ(kRewards.ClearCoins(0, -1, ClearKind::Replay), 0);
}

TEST(StageRewards, StarsFollowTheShareOfTheHomesHealthLeft) {
    struct Case {
        float health, maxHealth;
        int stars;
    };
    // The edges belong to the better result: 20 of 30 still earns three stars and 10 of 30 still
    // earns two. A maximum of 0 gives one star.
    for (const Case& c : {Case{30, 30, 3}, Case{20, 30, 3}, Case{19.9f, 30, 2}, Case{10, 30, 2},
                          Case{9.9f, 30, 1}, Case{0.1f, 30, 1}, Case{0, 30, 1}, Case{5, 0, 1}}) {
        EXPECT_EQ(StageRewards::Stars(c.health, c.maxHealth), c.stars)
            << c.health << " of " << c.maxHealth;
    }
}

} // namespace
} // namespace mk
