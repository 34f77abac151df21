#pragma once

#include "app/ScriptCommand.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// Reads an automation script: one command per line, blank lines and comments (from a '#'
// that starts a word to the end of the line) skipped. Words are separated by spaces; a word
// in double quotes may hold spaces. Every line that does not read is reported with its number;
// the words it quotes have their control bytes escaped and are cut when long. The commands
// (ScriptCommandTable):
//
//   wait SECONDS              game time, at most an hour
//   frames N
//   tap TARGET                TARGET: /path/of/object or @X,Y (screen pixels)
//   press TARGET
//   release
//   drag TARGET TARGET [SECONDS]   at most an hour
//   pinch X Y FROM TO         two fingers about (X, Y), FROM and TO pixels apart
//   wheel DY
//   dump [FILE]
//   expect PATH PROPERTY OP VALUE   OP: == != < <= > >= contains; VALUE: rest of the line
//   screenshot FILE
//   quit
class ScriptParser {
public:
    struct Error {
        int line = 0;
        std::string message;
    };
    struct Result {
        std::vector<ScriptCommand> commands;
        std::vector<Error> errors;
        bool Ok() const { return errors.empty(); }
    };

    static Result Parse(std::string_view text);
    // The default length of a drag, in seconds.
    static constexpr float kDefaultDragSeconds = 0.25f;
    // A script file larger than this is refused before it is read.
    static constexpr size_t kMaxScriptBytes = 16u << 20;
};

} // namespace mk
