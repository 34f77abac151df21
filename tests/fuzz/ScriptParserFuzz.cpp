// The script parser on any text: it never crashes; every line it cannot read is reported
// once, by its number, in a message a terminal shows safely (no control bytes, a bounded
// length); every command it accepts is within the limits the runner relies on.
//
// The parser's table names the runner's commands, so the runner and the dump come along.
// clang-format off
// fuzz-sources: src/app/ScriptParser.cpp src/app/ScriptLine.cpp src/app/ScriptCompare.cpp src/app/ScriptCommandTable.cpp src/app/ScriptRunner.cpp src/app/SceneDump.cpp
// clang-format on

#include "FuzzCheck.h"

#include "app/ScriptCommandTable.h"
#include "app/ScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool ShowsSafely(std::string_view message) {
    for (char ch : message) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using mk::ScriptCommand;
    using mk::ScriptCommandTable;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mk::ScriptParser::Result result = mk::ScriptParser::Parse(text);

    int lines = 1;
    for (char ch : text)
        lines += ch == '\n' ? 1 : 0;
    int lastLine = 0;
    for (const mk::ScriptParser::Error& e : result.errors) {
        // Once per line, in order; says what is wrong, safely and readably.
        MK_FUZZ_CHECK(e.line > lastLine && e.line <= lines);
        lastLine = e.line;
        MK_FUZZ_CHECK(!e.message.empty());
        MK_FUZZ_CHECK(ShowsSafely(e.message));
        MK_FUZZ_CHECK(e.message.size() <= 400);
    }
    lastLine = 0;
    const float hour = ScriptCommandTable::kMaxSeconds;
    for (const ScriptCommand& c : result.commands) {
        MK_FUZZ_CHECK(c.line > lastLine && c.line <= lines);
        lastLine = c.line;
        MK_FUZZ_CHECK(!c.text.empty());
        MK_FUZZ_CHECK(ScriptCommandTable::Of(c.kind).kind == c.kind);
        switch (c.kind) {
        case ScriptCommand::Kind::Wait:
            MK_FUZZ_CHECK(c.seconds >= 0 && c.seconds <= hour);
            break;
        case ScriptCommand::Kind::Drag:
            MK_FUZZ_CHECK(c.seconds > 0 && c.seconds <= hour);
            MK_FUZZ_CHECK(c.target.point || c.target.path.starts_with("/"));
            MK_FUZZ_CHECK(c.to.point || c.to.path.starts_with("/"));
            break;
        case ScriptCommand::Kind::Frames:
            MK_FUZZ_CHECK(c.count >= 0);
            break;
        case ScriptCommand::Kind::Tap:
        case ScriptCommand::Kind::Press:
            MK_FUZZ_CHECK(c.target.point || c.target.path.size() >= 2);
            break;
        case ScriptCommand::Kind::Pinch:
            MK_FUZZ_CHECK(c.from >= 0 && c.until >= 0);
            break;
        case ScriptCommand::Kind::Expect:
            MK_FUZZ_CHECK(c.path.starts_with("/") && !c.property.empty());
            break;
        default:
            break;
        }
    }
    return 0;
}
