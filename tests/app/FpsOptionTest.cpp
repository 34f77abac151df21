/*
 * Checks through the parser alone that --fps has a default of 60, reads in both forms and refuses
 * bad values.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace mk {
namespace {

CommandLine::Result Parse(std::vector<std::string_view> args) {
    return CommandLine::Parse(args);
}

TEST(FpsOptionTest, CapsTheWindowsFrameRate) {
    EXPECT_EQ(Parse({}).options.fps, 60);
    EXPECT_EQ(Parse({"--fps", "30"}).options.fps, 30);
    EXPECT_EQ(Parse({"--fps=144"}).options.fps, 144);
    // In turn: zero, below zero, not a number, too high and not whole. The view printed on failure
    // tells which one got through.
    for (std::string_view bad : {"0", "-5", "fast", "2000", "60.5"}) {
        const CommandLine::Result r = Parse({"--fps", bad});
        EXPECT_EQ(r.outcome, CommandLine::Outcome::Error) << bad;
        EXPECT_NE(r.error.find("--fps needs"), std::string::npos) << r.error;
    }
    EXPECT_EQ(Parse({"--fps"}).outcome, CommandLine::Outcome::Error);
}

} // namespace
} // namespace mk
