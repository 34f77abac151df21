/*
 * Keeps log lines in one record shared by the whole process and echoes them to stderr. Debug and
 * Error both go through Write, which records a line before the console switches are looked at.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace mk {

namespace {
// The record is capped so a long soak run cannot grow it without bound.
constexpr size_t kMaxRecordLines = 10000;

std::vector<LogLine>& RecordStorage() {
    // Built on first use, so a log call made during another file's static initialisation still
    // finds it ready.
    static std::vector<LogLine> record;
    return record;
}
bool gVerbose = false;
bool gConsole = true;
} // namespace

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

const std::vector<LogLine>& Log::Record() {
    return RecordStorage();
}
void Log::ClearRecord() {
    RecordStorage().clear();
}

bool Log::Contains(LogLevel level, std::string_view fragment) {
    for (const LogLine& line : RecordStorage()) {
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

void Log::SetVerbose(bool verbose) {
    gVerbose = verbose;
}
void Log::SetConsole(bool enabled) {
    gConsole = enabled;
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& record = RecordStorage();
    // At 10000 lines the oldest 5000 go in one erase and the new line makes 5001, so the shift is
    // paid once per 5000 writes.
    if (record.size() >= kMaxRecordLines)
        record.erase(record.begin(), record.begin() + kMaxRecordLines / 2);
    record.push_back({level, std::string(text)});
    if (!gConsole)
        return;
    if (level == LogLevel::Error)
        std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
    else if (gVerbose)
        std::fprintf(stderr, "debug: %.*s\n", static_cast<int>(text.size()), text.data());
}

} // namespace mk
