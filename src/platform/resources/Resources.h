#pragma once

#include "platform/core/Loaded.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mk {

// The game's text resources under one folder. LoadText("StageMode/1/Stage_1") reads
// resources/StageMode/1/Stage_1 with a text extension (.txt, .csv or .json, in that order).
// Paths are relative; absolute paths and ".." are refused, and so is a file reached through a
// symbolic link that leads outside the folder, so no text can come from outside it. A text of
// more than kMaxTextBytes is refused before it is read. Load tells why a text did not come
// ("StageMode/1/Stage_9: no such resource"); LoadText gives nothing instead, with an error
// line for a refusal.
class Resources {
public:
    // 16 MiB: far above any text of the game, far below what would strain a phone.
    static constexpr std::uintmax_t kMaxTextBytes = 16u * 1024u * 1024u;

    void SetRoot(std::filesystem::path folder) { root = std::move(folder); }
    const std::filesystem::path& Root() const { return root; }

    Loaded<std::string> Load(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    static bool IsSafePath(std::string_view path);
    // The whole of a file as bytes, or nothing when it cannot be read or holds more than
    // `maxBytes` (counted as it is read, so a file that grows meanwhile is cut off too). For
    // files named by the program itself or by its user (settings, scripts).
    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               std::uintmax_t maxBytes = kMaxTextBytes);
    // The file `name` under `folder`, read whole: for the files the game reads from its own
    // folders (texts, art, fonts). Refused with an error that names the file: a name that is
    // not a path inside the folder (IsSafePath), a file reached through a link that leads out
    // of the folder, a file of more than `maxBytes`. No such file: nothing in `value` and no
    // error.
    static Loaded<std::optional<std::string>>
    ReadUnder(const std::filesystem::path& folder, std::string_view name, std::uintmax_t maxBytes);
    // "resources" next to the executable, else in the working folder.
    static std::filesystem::path FindDefaultRoot(const char* argv0);

private:
    std::filesystem::path root = "resources";
};

} // namespace mk
