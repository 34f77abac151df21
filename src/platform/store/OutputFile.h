#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mk {

// Files the program writes when asked (the run's record, its final dump, screenshots). None
// of them may replace a file of the player's store: they are refused when they name one (by
// path or as another name of the same file) of the protected data folder. A final symbolic
// link is never followed (O_NOFOLLOW), and a new file gets mode 0644 less the umask.
class OutputFile {
public:
    // The data folder whose store files no output may replace; the run sets it once it knows
    // the folder. Empty: none.
    static void ProtectStoreIn(const std::filesystem::path& folder);

    // Why `path` must not be written, or empty when it may.
    static std::string Refusal(const std::filesystem::path& path);

    // Writes `bytes` to `path` whole; empty when done, else why not.
    static std::string Write(const std::filesystem::path& path, std::string_view bytes);
};

} // namespace mk
