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
    // The whole of a file as bytes, or nothing when it cannot be read. For files named by
    // the program itself (settings, fonts, art, scripts), not by game data.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // "resources" next to the executable, else in the working folder.
    static std::filesystem::path FindDefaultRoot(const char* argv0);

private:
    std::filesystem::path root = "resources";

    // The text of `file` under the root, after the link and size checks; nothing in `value`
    // and no error when there is no such file.
    Loaded<std::optional<std::string>> ReadInside(const std::filesystem::path& file) const;
};

} // namespace mk
