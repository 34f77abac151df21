#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mk {

enum class LogLevel { Debug, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's debug and error log. Lines go to standard error and to an in-memory record
// that tests read. Single-threaded like the rest of the engine.
class Log {
public:
    static void Debug(std::string_view text);
    static void Error(std::string_view text);

    // The record of every line since the last ClearRecord().
    static const std::vector<LogLine>& Record();
    static void ClearRecord();
    // True when some recorded line of that level contains `fragment`.
    static bool Contains(LogLevel level, std::string_view fragment);

    // Debug lines are printed only when verbose; error lines always. Both are recorded.
    static void SetVerbose(bool verbose);
    // Tests silence the console and read the record instead.
    static void SetConsole(bool enabled);

private:
    static void Write(LogLevel level, std::string_view text);
};

} // namespace mk
