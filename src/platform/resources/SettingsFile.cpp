/*
 * Turns the text of a settings file into a map from name to value and a list of complaints. Parse
 * walks a view of the text line by line and copies what it keeps, so the result does not depend on
 * the text it was given. Read puts the size limit and the file access in front of Parse, and Load
 * is Read without the reason. Has, Get and GetOr look into the finished map.
 */
#include "platform/resources/SettingsFile.h"

#include "platform/core/ShownText.h"
#include "platform/resources/Resources.h"

#include <cstdint>
#include <system_error>
#include <utility>

namespace mk {

namespace {

// Cuts '\r' too, so lines ending in "\r\n" parse like those ending in "\n". For " a b " first is 1
// and last is 3, which leaves the three characters "a b".
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

} // namespace

SettingsFile SettingsFile::Parse(std::string_view text) {
    SettingsFile file;
    // A byte-order mark some editors write is not part of the first name.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());

    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // On a last line without a newline, end is npos and the whole rest goes. There end + 1
        // would wrap to 0, nothing would be removed and the loop would never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;

        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            file.problems.push_back(where + "no '=' in \"" + ShownText::Of(line) + "\"");
            continue;
        }
        std::string_view name = Trim(line.substr(0, equals));
        // "name =" is a setting with an empty value, not a problem.
        std::string_view value = Trim(line.substr(equals + 1));
        if (name.empty()) {
            file.problems.push_back(where + "empty name");
            continue;
        }
        auto [it, inserted] = file.values.insert_or_assign(std::string(name), std::string(value));
        if (!inserted)
            file.problems.push_back(where + "\"" + ShownText::Of(it->first) +
                                    "\" set again; this value wins");
    }
    return file;
}

Loaded<SettingsFile> SettingsFile::Read(const std::filesystem::path& path) {
    std::error_code error;
    // With an error code file_size does not throw. A size that cannot be had is passed over here,
    // and ReadFile then decides whether the file can be read.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > Resources::kMaxTextBytes)
        return Loaded<SettingsFile>::Fail(
            path.string(), "holds " + std::to_string(size) + " bytes, more than the " +
                               std::to_string(Resources::kMaxTextBytes) +
                               " a settings file may have; refused");
    std::optional<std::string> text = Resources::ReadFile(path);
    if (!text)
        return Loaded<SettingsFile>::Fail(path.string(), "cannot be read");
    return Loaded<SettingsFile>::Of(Parse(*text));
}

std::optional<SettingsFile> SettingsFile::Load(const std::filesystem::path& path) {
    Loaded<SettingsFile> file = Read(path);
    if (!file.Ok())
        return std::nullopt;
    return std::move(file.value);
}

bool SettingsFile::Has(std::string_view name) const {
    return values.find(name) != values.end();
}

// The view points into the map: it holds until the entry is changed or this object goes away.
std::optional<std::string_view> SettingsFile::Get(std::string_view name) const {
    auto it = values.find(name);
    if (it == values.end())
        return std::nullopt;
    return std::string_view(it->second);
}

// Gives a copy that outlives this object. The fallback is for a name that is not set; one set to
// nothing gives "".
std::string SettingsFile::GetOr(std::string_view name, std::string_view fallback) const {
    return std::string(Get(name).value_or(fallback));
}

} // namespace mk
