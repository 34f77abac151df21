#pragma once

#include "app/AppOptions.h"

#include <span>
#include <string>
#include <string_view>

namespace mk {

// Reads the program's arguments (without the program name). Options take their value as the
// next argument or after '=' ("--seed 7", "--seed=7").
class CommandLine {
public:
    enum class Outcome { Run, Help, SimulateHeader, Error };
    struct Result {
        Outcome outcome = Outcome::Run;
        AppOptions options;
        // For Error: one line naming the argument and what is wrong with it.
        std::string error;
    };

    static Result Parse(std::span<const std::string_view> args);
    static std::string HelpText();

    // Exit codes of the program.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1; // a failed check or a script that could not go on
    static constexpr int kExitUsage = 2;  // bad arguments or a script that does not read
    static constexpr int kExitInUse = 3;  // another copy of the game has the data folder open
};

} // namespace mk
