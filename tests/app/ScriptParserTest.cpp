/*
 * Feeds short script texts to ScriptParser::Parse and compares the commands and errors that come
 * back with the expected ones. One test walks a script holding each kind of command, and the
 * others cover lines that must be refused, the upper limit on times, and how a refused word is
 * quoted. Commands and errors both carry the line they came from, so the tests also pin how lines
 * are counted. Each call parses a whole text by itself, and no state passes from one test to the
 * next.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(ScriptParserTest, ReadsEveryCommand) {
    // Eighteen lines give sixteen commands, because the comment line and the blank line yield
    // none. The index into the commands below is therefore two less than the zero-based script
    // line.
    ScriptParser::Result r = ScriptParser::Parse(
        "# a comment line\n"
        "\n"
        "wait 1.5\n"
        "frames 3   # a comment after a command\n"
        "tap /UI/Hand/Card1\n"
        "press @10.5,20\n"
        "release\n"
        "drag /UI/A \"/UI/Two Words\" 0.5\n"
        "drag @1,2 @3,4\n"
        "pinch 270 480 100 300\n"
        "wheel -2\n"
        "dump\n"
        "dump out.json\n"
        "expect /UI/Counter text == Taps:  2 # the value is the rest of the line\n"
        "expect /UI/Label text != \" padded \"\n"
        "expect /UI/Bar value >= 0.5\n"
        "screenshot shot.png\n"
        "quit\n");
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty error list.
    ASSERT_TRUE(r.Ok()) << r.errors.front().line << ": " << r.errors.front().message;
    using K = ScriptCommand::Kind;
    // Stops the test here on a wrong count, since the lines below index up to c[15].
    ASSERT_EQ(r.commands.size(), 16u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].kind, K::Wait);
    EXPECT_FLOAT_EQ(c[0].seconds, 1.5f);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].count, 3);
    EXPECT_EQ(c[2].target.path, "/UI/Hand/Card1");
    ASSERT_TRUE(c[3].target.point.has_value());
    // The extra parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(*c[3].target.point, (Vector2{10.5f, 20}));
    EXPECT_EQ(c[4].kind, K::Release);
    EXPECT_EQ(c[5].to.path, "/UI/Two Words");
    EXPECT_FLOAT_EQ(c[5].seconds, 0.5f);
    EXPECT_FLOAT_EQ(c[6].seconds, ScriptParser::kDefaultDragSeconds);
    EXPECT_EQ(c[7].center, (Vector2{270, 480}));
    EXPECT_FLOAT_EQ(c[7].until, 300);
    EXPECT_FLOAT_EQ(c[8].amount, -2);
    EXPECT_TRUE(c[9].file.empty());
    EXPECT_EQ(c[10].file, "out.json");
    // The spaces and the comment after the value are dropped, while the two spaces inside it stay.
    // The quotes in the next expect keep outer spaces too.
    EXPECT_EQ(c[11].value, "Taps:  2");
    EXPECT_EQ(c[11].compare, ScriptCommand::Compare::Equal);
    EXPECT_EQ(c[12].value, " padded ");
    EXPECT_EQ(c[12].compare, ScriptCommand::Compare::NotEqual);
    EXPECT_EQ(c[13].compare, ScriptCommand::Compare::GreaterEqual);
    EXPECT_EQ(c[14].file, "shot.png");
    EXPECT_EQ(c[15].kind, K::Quit);
}

TEST(ScriptParserTest, NamesTheLineOfEverySyntaxError) {
    // The message is only a part of the expected error text, so a case can check the telling words
    // and leave the rest free.
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "usage: wait SECONDS"},
        {"wait soon", "'soon' is not a number"},
        {"wait -1", "from 0 up"},
        {"frames 2.5", "not a frame count"},
        {"tap", "usage: tap TARGET"},
        {"tap UI/Button", "is not a target"},
        {"tap @12", "is not a target"},
        {"tap @a,b", "is not a target"},
        {"release now", "usage: release"},
        {"drag /A", "usage: drag TARGET TARGET [SECONDS]"},
        {"drag /A /B 0", "more than 0 seconds"},
        {"pinch 1 2 3", "usage: pinch X Y FROM TO"},
        {"wheel up", "not a number"},
        {"dump a b", "usage: dump [FILE]"},
        {"screenshot", "usage: screenshot FILE"},
        {"expect /UI/A text ==", "usage: expect PATH PROPERTY OP VALUE"},
        {"expect UI/A text == 1", "is not an object path"},
        {"expect /UI/A text ~ 1", "is not a comparison"},
        {"expect /UI/A \"\" == 1", "expect needs a property"},
        {"tap \"/UI/open", "a quote is not closed"},
        {"quit now", "usage: quit"},
        {"wait 3600.5", "from 0 up to 3600 (an hour of game time)"},
        {"wait 1e30", "from 0 up to 3600"},
        {"drag /A /B 3601", "a drag takes at most 3600 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A valid command and a blank line come first, so the bad line is always the third. An
        // error that counted commands instead of lines would give 2.
        ScriptParser::Result r = ScriptParser::Parse(std::string("frames 1\n\n") + c.line + "\n");
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].line, 3);
        EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << r.errors[0].message;
    }
    // Every bad line is reported, not only the first.
    EXPECT_EQ(ScriptParser::Parse("jump\nwait\nquit\nfly").errors.size(), 3u);
}

// The limit itself is allowed for a wait and for a drag; the table above refuses 3600.5 and 3601,
// just past it.
TEST(ScriptParserTest, AnHourIsTheLongestWait) {
    ScriptParser::Result r = ScriptParser::Parse("wait 3600\ndrag /A /B 3600\n");
    ASSERT_TRUE(r.Ok()) << r.errors.front().message;
    EXPECT_FLOAT_EQ(r.commands[0].seconds, 3600);
}

// What a bad line quotes reaches a terminal: no control bytes, no endless words.
TEST(ScriptParserTest, ErrorLinesEscapeControlBytesAndCutLongWords) {
    const std::string longWord(500, 'x');
    // The two-byte letter takes bytes 64 and 65, so a plain cut at 64 bytes would leave half of
    // it. The expected text stops after the 63 letters before it.
    const std::string accents = std::string(63, 'a') + "\xC3\xA9\xC3\xA9"; // cut in the é
    struct Case {
        std::string line;
        std::string message; // the whole message
    };
    const Case cases[] = {
        {"jump\x1b[2J\x01", "unknown command 'jump\\x1B[2J\\x01'"},
        {"wait \"1\t2\"", "'1\\t2' is not a number (seconds)"},
        {"wait \"\x7f\"", "'\\x7F' is not a number (seconds)"},
        {"tap " + longWord,
         "'" + std::string(64, 'x') + "...' is not a target (an object path /A/B or a point @X,Y)"},
        {"wheel " + accents, "'" + std::string(63, 'a') + "...' is not a number (wheel steps)"},
        {"frames " + std::string(70, '9'),
         "'" + std::string(64, '9') + "...' is not a frame count from 0 up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 20));
        // The line has no newline at its end, so this also covers a last line that is not
        // terminated.
        ScriptParser::Result r = ScriptParser::Parse(c.line);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].message, c.message);
    }
}

} // namespace
} // namespace mk
