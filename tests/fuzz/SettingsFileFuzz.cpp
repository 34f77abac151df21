// The settings file parser on any text: it never crashes, every value it keeps has a
// non-empty trimmed name, and parsing its own output again gives the same values.

#include "FuzzCheck.h"

#include "platform/resources/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mk::SettingsFile file = mk::SettingsFile::Parse(text);
    std::string again;
    for (const auto& [name, value] : file.Values()) {
        MK_FUZZ_CHECK(!name.empty());
        MK_FUZZ_CHECK(name.find('=') == std::string::npos);
        MK_FUZZ_CHECK(name.find('\n') == std::string::npos);
        MK_FUZZ_CHECK(value.find('\n') == std::string::npos);
        MK_FUZZ_CHECK(name.front() != ' ' && name.back() != ' ');
        MK_FUZZ_CHECK(file.Get(name) == std::string_view(value));
        // A name starting with '#' would read back as a comment: it stays out of the trip.
        // A byte-order mark at the very start is not part of a name either.
        if (name.front() != '#' && name.rfind("\xEF\xBB\xBF", 0) != 0) {
            again += name + " = " + value + "\n";
        }
    }
    const mk::SettingsFile reread = mk::SettingsFile::Parse(again);
    for (const auto& [name, value] : reread.Values()) {
        MK_FUZZ_CHECK(file.Get(name) == std::string_view(value));
    }
    return 0;
}
