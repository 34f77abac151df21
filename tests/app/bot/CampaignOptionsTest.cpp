// The campaign's options on the command line: the policy by name, its limits, and the runs it
// does not go with.
#include "app/CommandLine.h"
#include "app/bot/CampaignPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mk {
namespace {

// Takes the vector by value so that a test can pass a braced list. The views point at string
// literals, which outlive the call.
CommandLine::Result ParseArgs(std::vector<std::string_view> args) {
    return CommandLine::Parse(args);
}

TEST(CampaignOptionsTest, ReadsThePolicyAndItsLimits) {
    // Both spellings are covered, the value joined by an equals sign and the value as the next
    // argument. Headless is expected although no argument asks for it: the campaign turns it on.
    CommandLine::Result r =
        ParseArgs({"--campaign", "nomerge", "--max-losses=3", "--time-cap", "900", "--seed", "4"});
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.error;
    EXPECT_EQ(r.options.campaign, "nomerge");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.maxLosses, 3);
    EXPECT_DOUBLE_EQ(r.options.timeCap, 900);
    const CampaignPolicy* policy = CampaignPolicy::Find(r.options.campaign);
    // Must stop the test on null, because the next line reads through the pointer.
    ASSERT_NE(policy, nullptr);
    EXPECT_EQ(policy->bot, AutoplayKind::Naive) << "the policy that never merges only places";

    // The time cap is not tied to a campaign: a simulated stage takes it as well, and the campaign
    // name then stays empty.
    CommandLine::Result simulate =
        ParseArgs({"--simulate", "--stage", "1:1", "--autoplay", "good", "--time-cap", "30"});
    ASSERT_EQ(simulate.outcome, CommandLine::Outcome::Run) << simulate.error;
    EXPECT_DOUBLE_EQ(simulate.options.timeCap, 30);
    EXPECT_TRUE(simulate.options.campaign.empty());
}

TEST(CampaignOptionsTest, ReadsThePlayersLevels) {
    CommandLine::Result r = ParseArgs({"--player-levels", "4:3"});
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.error;
    ASSERT_TRUE(r.options.playerLevels.has_value());
    EXPECT_EQ(r.options.playerLevels->home, 4);
    EXPECT_EQ(r.options.playerLevels->tower, 3);
    // Zero on either side, a single number, a letter, a home level of 100 and a bare colon are all
    // refused with the same message.
    for (std::string_view bad : {"0:1", "1:0", "3", "2:x", "100:1", ":"}) {
        CommandLine::Result refused = ParseArgs({"--player-levels", bad});
        EXPECT_EQ(refused.outcome, CommandLine::Outcome::Error) << bad;
        EXPECT_NE(refused.error.find("--player-levels needs HOME:TOWER"), std::string::npos)
            << refused.error;
    }
}

TEST(CampaignOptionsTest, RefusesWhatACampaignCannotBe) {
    // The text is searched for anywhere in the error, so a case may give only its start. With a
    // replay the error speaks of --replay, not of --campaign, so that case shows which of the two
    // options is named.
    const struct {
        std::vector<std::string_view> args;
        std::string said;
    } cases[] = {
        {{"--campaign", "lavish"}, "--campaign needs a campaign policy, one of careful, nomerge"},
        {{"--campaign"}, "--campaign needs a campaign policy"},
        {{"--campaign", "careful", "--stage", "1:1"}, "--campaign plays the whole game"},
        {{"--campaign", "careful", "--autoplay", "good"}, "--campaign plays the whole game"},
        {{"--campaign", "careful", "--soak", "2"}, "--campaign plays the whole game"},
        {{"--campaign", "careful", "--script", "a.mkscript"}, "--campaign plays the whole game"},
        {{"--campaign", "careful", "--replay", "r.replay"}, "--replay plays a recorded run"},
        {{"--max-losses", "0"}, "--max-losses needs a count from 1 up, not '0'"},
        {{"--time-cap", "-5"}, "--time-cap needs game seconds from 1 up"},
    };
    for (const auto& c : cases) {
        // Each case is parsed afresh, and a failed check does not stop the rest of the table.
        CommandLine::Result r = ParseArgs(c.args);
        EXPECT_EQ(r.outcome, CommandLine::Outcome::Error) << c.said;
        EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace mk
