#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mk {

// The game's text resources under one folder. LoadText("StageMode/1/Stage_1") reads
// resources/StageMode/1/Stage_1 with a text extension (.txt, .csv or .json, in that order).
// Paths are relative; absolute paths and ".." are refused, so no text can come from
// outside the folder.
class Resources {
public:
    void SetRoot(std::filesystem::path folder) { root = std::move(folder); }
    const std::filesystem::path& Root() const { return root; }

    std::optional<std::string> LoadText(std::string_view path) const;
    static bool IsSafePath(std::string_view path);
    // The whole of a file as bytes, or nothing when it cannot be read. For files named by
    // the program itself (settings, fonts, art, scripts), not by game data.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // "resources" next to the executable, else in the working folder.
    static std::filesystem::path FindDefaultRoot(const char* argv0);

private:
    std::filesystem::path root = "resources";
};

} // namespace mk
