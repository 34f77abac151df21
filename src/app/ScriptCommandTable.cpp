/*
 * Defines the script's commands as one constant table, together with the functions that turn a
 * split line into a ScriptCommand. ScriptParser looks an entry up by name, checks the argument
 * count against the entry and then calls its parse function, which can therefore index the words
 * it needs without checking again. ScriptRunner later looks the entry up by kind and calls its run
 * method. Parse functions return an empty text on success and the message otherwise, and they
 * judge only what the line itself shows. Whether an object exists is found out at run time.
 */
#include "app/ScriptCommandTable.h"

#include "app/ScriptLine.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "platform/core/NumberText.h"

#include <iterator>

namespace mk {

namespace {

using K = ScriptCommand::Kind;

// The longest wait or drag in seconds, as messages write it ("3600").
std::string MaxSecondsText() {
    return NumberText::FormatGeneral(ScriptCommandTable::kMaxSeconds);
}

std::string ParseNothing(const ScriptLine&, ScriptCommand&) {
    return {};
}

std::string ParseWait(const ScriptLine& line, ScriptCommand& c) {
    if (std::string e = line.Number(1, c.seconds, "seconds"); !e.empty())
        return e;
    // Both ends are allowed: 0 waits for nothing and 3600 is still accepted.
    if (c.seconds < 0 || c.seconds > ScriptCommandTable::kMaxSeconds)
        return "wait needs seconds from 0 up to " + MaxSecondsText() + " (an hour of game time)";
    return {};
}

std::string ParseFrames(const ScriptLine& line, ScriptCommand& c) {
    std::optional<int> n = NumberText::ParseIntStrict(line.Arg(1).text);
    if (!n || *n < 0)
        return "'" + ScriptLine::Shown(line.Arg(1).text) + "' is not a frame count from 0 up";
    c.count = *n;
    return {};
}

std::string ParseTouch(const ScriptLine& line, ScriptCommand& c) {
    return line.Target(1, c.target);
}

std::string ParseDrag(const ScriptLine& line, ScriptCommand& c) {
    // The default goes in first, so a drag with two arguments keeps it, and the range checks below
    // cover both the default and a written value.
    c.seconds = ScriptParser::kDefaultDragSeconds;
    std::string e;
    // The || stops at the first argument that fails, so `e` holds the message for the leftmost bad
    // word.
    if (!(e = line.Target(1, c.target)).empty() || !(e = line.Target(2, c.to)).empty())
        return e;
    if (line.ArgCount() == 3 && !(e = line.Number(3, c.seconds, "seconds")).empty())
        return e;
    if (c.seconds <= 0)
        return "a drag needs more than 0 seconds";
    if (c.seconds > ScriptCommandTable::kMaxSeconds)
        return "a drag takes at most " + MaxSecondsText() + " seconds";
    return {};
}

std::string ParsePinch(const ScriptLine& line, ScriptCommand& c) {
    std::string e;
    if (!(e = line.Number(1, c.center.x, "x")).empty() ||
        !(e = line.Number(2, c.center.y, "y")).empty() ||
        !(e = line.Number(3, c.from, "from")).empty() ||
        !(e = line.Number(4, c.until, "to")).empty())
        return e;
    // Distance 0 is valid and puts both fingers on the centre.
    return c.from < 0 || c.until < 0 ? "pinch distances are from 0 up" : "";
}

std::string ParseWheel(const ScriptLine& line, ScriptCommand& c) {
    return line.Number(1, c.amount, "wheel steps");
}

std::string ParseFile(const ScriptLine& line, ScriptCommand& c) {
    // Only `dump` can come here without an argument. The file name then stays empty, which RunDump
    // takes as a request to write to its output stream.
    if (line.ArgCount() >= 1)
        c.file = line.Arg(1).text;
    return {};
}

std::string ParseExpect(const ScriptLine& line, ScriptCommand& c) {
    if (std::string e = line.ObjectPath(1, c.path); !e.empty())
        return e;
    // A pair of quotes with nothing between them counts as an argument, so the count check alone
    // does not rule out an empty property.
    if (line.Arg(2).text.empty())
        return "expect needs a property (text, state.KEY, ...), not an empty word";
    std::optional<ScriptCompare::Op> op = ScriptCompare::Read(line.Arg(3).text);
    if (!op)
        return "'" + ScriptLine::Shown(line.Arg(3).text) + "' is not a comparison (" +
               ScriptCompare::Choices() + ")";
    c.property = line.Arg(2).text;
    c.compare = *op;
    // The value is the rest of the line as written (up to a comment), or one quoted word.
    c.value = line.Rest(4);
    return {};
}

// The largest size_t, so no argument count can exceed it: the value of an `expect` may run over
// any number of words.
constexpr size_t kRestOfLine = static_cast<size_t>(-1);

} // namespace

// Whether every entry sits at the index of its kind.
template <size_t N>
constexpr bool InKindOrder(const ScriptCommandTable::Entry (&entries)[N]) {
    // Of() uses the kind as an index, so an entry out of place would run another command's code.
    // Being constexpr, the check can stop the build instead.
    for (size_t i = 0; i < N; ++i)
        if (static_cast<size_t>(entries[i].kind) != i)
            return false;
    return true;
}

std::span<const ScriptCommandTable::Entry> ScriptCommandTable::Entries() {
    // Here rather than at namespace scope: the runner lets only this class reach its commands.
    // In the order of ScriptCommand::Kind.
    static constexpr Entry kEntries[] = {
        {K::Wait, "wait", "wait SECONDS", 1, 1, ParseWait, &ScriptRunner::RunWait},
        {K::Frames, "frames", "frames N", 1, 1, ParseFrames, &ScriptRunner::RunFrames},
        {K::Tap, "tap", "tap TARGET", 1, 1, ParseTouch, &ScriptRunner::RunTouch},
        {K::Press, "press", "press TARGET", 1, 1, ParseTouch, &ScriptRunner::RunTouch},
        {K::Release, "release", "release", 0, 0, ParseNothing, &ScriptRunner::RunRelease},
        {K::Drag, "drag", "drag TARGET TARGET [SECONDS]", 2, 3, ParseDrag, &ScriptRunner::RunDrag},
        {K::Pinch, "pinch", "pinch X Y FROM TO", 4, 4, ParsePinch, &ScriptRunner::RunPinch},
        {K::Wheel, "wheel", "wheel DY", 1, 1, ParseWheel, &ScriptRunner::RunWheel},
        {K::Dump, "dump", "dump [FILE]", 0, 1, ParseFile, &ScriptRunner::RunDump},
        {K::Expect, "expect", "expect PATH PROPERTY OP VALUE", 4, kRestOfLine, ParseExpect,
         &ScriptRunner::RunExpect},
        {K::Screenshot, "screenshot", "screenshot FILE", 1, 1, ParseFile,
         &ScriptRunner::RunScreenshot},
        {K::Quit, "quit", "quit", 0, 0, ParseNothing, &ScriptRunner::RunQuit},
    };
    static_assert(InKindOrder(kEntries), "one entry per kind, in the order of the kinds");
    // The order check alone would pass a table whose last entries are absent. Quit is the last
    // kind, number 11, so there must be 12 entries; a kind added after it has to be counted here
    // instead.
    static_assert(std::size(kEntries) == static_cast<size_t>(K::Quit) + 1);
    return kEntries;
}

const ScriptCommandTable::Entry* ScriptCommandTable::Find(std::string_view name) {
    // Names match exactly, including case. The pointer returned stays valid for the whole run,
    // because the table is static.
    for (const Entry& e : Entries())
        if (e.name == name)
            return &e;
    return nullptr;
}

const ScriptCommandTable::Entry& ScriptCommandTable::Of(ScriptCommand::Kind kind) {
    return Entries()[static_cast<size_t>(kind)];
}

} // namespace mk
