#pragma once

#include "platform/core/Loaded.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// A settings file: plain text of `name = value` lines.
//
// Blank lines and lines whose first non-blank character is '#' are skipped. Name and value
// are trimmed of surrounding blanks; the value is everything after the first '=' (it may
// itself hold '=' or '#', there are no trailing comments). A line without '=' or with an
// empty name is not a setting: it is skipped and listed in Problems(). When a name appears
// twice the later line wins, and that is listed too.
class SettingsFile {
public:
    static SettingsFile Parse(std::string_view text);
    // Reads and parses the file, or says why it could not: it cannot be read, or it holds more
    // than Resources::kMaxTextBytes (refused before reading).
    static Loaded<SettingsFile> Read(const std::filesystem::path& path);
    // As Read; nothing when the file did not read.
    static std::optional<SettingsFile> Load(const std::filesystem::path& path);

    bool Has(std::string_view name) const;
    std::optional<std::string_view> Get(std::string_view name) const;
    std::string GetOr(std::string_view name, std::string_view fallback) const;

    const std::map<std::string, std::string, std::less<>>& Values() const { return values; }
    // One line per skipped or repeated line, "line <n>: <what>", 1-based.
    const std::vector<std::string>& Problems() const { return problems; }

private:
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> problems;
};

} // namespace mk
