#pragma once

#include "app/ScriptCommand.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace mk {

class Engine;
class ScriptLine;
class ScriptRunner;

// Every command of the script language in one place: how it is written, how its line reads
// and how the runner runs it. The parser finds a line's entry by name and the runner a
// command's entry by kind.
class ScriptCommandTable {
public:
    // Reads the arguments of a line whose count is within the entry's bounds into `c` (kind,
    // line and text are set already); an empty text when it read, else the error message.
    using Parse = std::string (*)(const ScriptLine& line, ScriptCommand& c);
    // Runs the command; false when it failed (the runner has written why).
    using Run = bool (ScriptRunner::*)(Engine& engine, const ScriptCommand& c);

    struct Entry {
        ScriptCommand::Kind kind;
        std::string_view name;
        std::string_view usage; // the command as its usage line writes it
        size_t leastArgs;
        size_t mostArgs;
        Parse parse;
        Run run;
    };

    // Longest game time a `wait` or a `drag` may take: an hour.
    static constexpr float kMaxSeconds = 3600;

    static std::span<const Entry> Entries();
    // The entry of that name; nullptr for a name that is no command.
    static const Entry* Find(std::string_view name);
    static const Entry& Of(ScriptCommand::Kind kind);
};

} // namespace mk
