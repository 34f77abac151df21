// The campaign's choice of the next stage: the first open one, and for a player with a replay
// rule a cleared one once after losses in a row on the open stage (the newest, or further back
// after lost replays).
#include "app/bot/StageChooser.h"

#include <gtest/gtest.h>

#include <vector>

namespace mk {
namespace {

// Chapter 0 with stages 0-2 cleared, stage 3 open, the rest locked.
const std::vector<int> kStuckAtFour = {2, 2, 2, 1, 0, 0};

TEST(StageChooserTest, PlaysTheFirstOpenStageOrTheLastClearedOne) {
    StageChooser plain;
    EXPECT_EQ(plain.Choose(0, kStuckAtFour), 3);
    for (int loss = 0; loss < 5; ++loss)
        plain.Record(0, 3, false);
    EXPECT_EQ(plain.Choose(0, kStuckAtFour), 3) << "without a replay rule it only retries";
    EXPECT_EQ(plain.Choose(0, std::vector<int>{2, 2, 2}), 2) << "a cleared chapter: its last";
    EXPECT_EQ(plain.Choose(0, std::vector<int>{0, 0}), std::nullopt);
    EXPECT_EQ(plain.Choose(0, std::vector<int>{}), std::nullopt);
}

TEST(StageChooserTest, ReplaysAClearedStageOnceAfterTwoLossesInARow) {
    StageChooser stuck(2);
    // Each step: the stage chosen, then the battle's result.
    const struct {
        int chosen;
        bool won;
    } steps[] = {
        {3, false}, {3, false},            // two losses in a row
        {2, true},                         // the replay, once
        {3, false}, {3, false},            // the streak counts again from the replay
        {2, false},                        // a lost replay is still the one replay
        {3, false}, {3, false}, {1, true}, // the next replay goes a stage further back
        {3, false}, {3, false}, {1, true}, // and stays where it was won
        {3, true},
    };
    int n = 0;
    for (const auto& step : steps) {
        EXPECT_EQ(stuck.Choose(0, kStuckAtFour), step.chosen) << "step " << n;
        stuck.Record(0, step.chosen, step.won);
        ++n;
    }
    EXPECT_EQ(stuck.Choose(0, std::vector<int>{2, 2, 2, 2, 1}), 4) << "the next stage opened";
}

TEST(StageChooserTest, CountsOnlyLossesInARowOnTheOpenStage) {
    StageChooser stuck(2);
    stuck.Record(0, 3, false);
    stuck.Record(0, 3, true);
    stuck.Record(0, 3, false);
    EXPECT_EQ(stuck.Choose(0, kStuckAtFour), 3) << "a win between the losses";
    stuck.Record(1, 3, false);
    EXPECT_EQ(stuck.Choose(0, kStuckAtFour), 3) << "a loss on another chapter's stage";
    StageChooser first(2);
    first.Record(0, 0, false);
    first.Record(0, 0, false);
    EXPECT_EQ(first.Choose(0, std::vector<int>{1, 0}), 0) << "nothing cleared to replay yet";
}

} // namespace
} // namespace mk
