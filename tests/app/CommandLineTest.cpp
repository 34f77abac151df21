/*
 * Checks the command line parser by itself, with nothing of the program started. A list of
 * arguments goes in, and an outcome comes back with either the options read or an error text.
 * Accepted lines are checked option by option, while refused ones stand in a table that pairs each
 * with a piece of the message it must give.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace mk {
namespace {

// Taking the vector by value lets a test write its arguments as a braced list. The views point at
// string literals, so they stay valid for as long as the result is used.
CommandLine::Result ParseArgs(std::vector<std::string_view> args) {
    return CommandLine::Parse(args);
}

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    // The two forms are mixed on purpose: --seed and --resources carry their value after an equals
    // sign, the others take the next argument.
    CommandLine::Result r =
        ParseArgs({"--headless", "--realtime", "--script", "a.mkscript", "--seed=42", "--data-dir",
                   "/tmp/d", "--resources=res", "--scene", "10", "--frames", "5", "--verbose"});
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(o.scriptPath, "a.mkscript");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resourcesDir, "res");
    EXPECT_EQ(o.scene, 10);
    EXPECT_EQ(o.frames, 5);
    EXPECT_TRUE(o.verbose);

    CommandLine::Result stage = ParseArgs({"--stage", "3:10"});
    ASSERT_EQ(stage.outcome, CommandLine::Outcome::Run) << stage.error;
    ASSERT_TRUE(stage.options.stage.has_value());
    EXPECT_EQ(stage.options.stage->chapter, 2); // indices from 0
    EXPECT_EQ(stage.options.stage->stage, 9);

    CommandLine::Result screen = ParseArgs({"--headless", "--screen=1080x2400"});
    ASSERT_EQ(screen.outcome, CommandLine::Outcome::Run) << screen.error;
    ASSERT_TRUE(screen.options.screen.has_value());
    EXPECT_EQ(screen.options.screen->width, 1080);
    EXPECT_EQ(screen.options.screen->height, 2400);

    // No arguments at all is a valid run, not a request for help. The scene stays an empty
    // optional, which keeps "not given" apart from scene 0.
    CommandLine::Result none = ParseArgs({});
    EXPECT_EQ(none.outcome, CommandLine::Outcome::Run);
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.scene.has_value());
    // Help wins over a valid option given before it.
    EXPECT_EQ(ParseArgs({"--seed", "1", "--help"}).outcome, CommandLine::Outcome::Help);
}

TEST(CommandLineTest, RefusesUnknownOptionsAndBadValuesWithAClearMessage) {
    // The message is only a fragment, so the wording around it may change without breaking the
    // row.
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Several rows sit just outside a limit: chapter 4 of 3, a width of 99 and a height of 8001
    // where 100 to 8000 is allowed. A value that is missing before another option is reported as
    // missing, so --script does not swallow --data-dir, whereas -3 is read as the seed's value and
    // refused as such. In "--fa\x1bst" the control byte must come back as visible text; the
    // literal works because s is no hex digit and so ends the escape.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--fast=1"}, "unknown option '--fast'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--seed"}, "--seed needs a whole number"},
        {{"--seed", "-3"}, "not '-3'"},
        {{"--seed", "12abc"}, "not '12abc'"},
        {{"--scene", "x"}, "--scene needs a scene number"},
        {{"--scene=-1"}, "not '-1'"},
        {{"--frames", "1.5"}, "--frames needs a frame count"},
        {{"--script"}, "--script needs a path"},
        {{"--data-dir="}, "--data-dir needs a path"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--realtime"}, "--realtime goes with --headless"},
        {{"--script", "--data-dir", "/tmp/d"},
         "--script needs a path (the next argument, --data-dir, is an option)"},
        {{"--seed", "--headless"},
         "--seed needs a whole number from 0 up (the next argument, "
         "--headless, is an option)"},
        {{"--fa\x1bst"}, "unknown option '--fa\\x1Bst'"},
        {{"--stage"}, "--stage needs CHAPTER:STAGE"},
        {{"--stage", "0:1"}, "not '0:1'"},
        {{"--stage", "1:0"}, "not '1:0'"},
        {{"--stage", "4:1"}, "chapters up to 3, not '4:1'"},
        {{"--stage", "one:2"}, "not 'one:2'"},
        {{"--stage=1-2"}, "not '1-2'"},
        {{"--stage", "1:2:3"}, "not '1:2:3'"},
        {{"--stage", "1:2", "--scene", "1"}, "does not go with --scene 1"},
        {{"--simulate-header", "--bogus"}, "unknown option '--bogus'"},
        {{"--simulate", "--stage", "1:1", "--autoplay", "good", "--soak", "2"},
         "does not go with --soak"},
        {{"--headless", "--realtime", "--autoplay", "good"}, "a bot, replay or soak"},
        {{"--headless", "--realtime", "--replay", "r.txt"}, "a bot, replay or soak"},
        {{"--screen", "1080"}, "--screen needs a size WxH of 100 to 8000 pixels each way"},
        {{"--screen", "99x960"}, "not '99x960'"},
        {{"--screen", "540x8001"}, "not '540x8001'"},
        {{"--screen", "540X960"}, "not '540X960'"},
        {{"--replay", "r.txt", "--screen", "1920x1080"}, "does not go with --screen"},
    };
    for (const Case& c : cases) {
        CommandLine::Result r = ParseArgs(c.args);
        // Names the row in a failure, since all rows share the same two checks.
        SCOPED_TRACE(c.message);
        EXPECT_EQ(r.outcome, CommandLine::Outcome::Error);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace mk
