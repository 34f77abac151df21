#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mk {

// The one-writer lock of a data folder: the file prefs.lock beside the store, held with an
// exclusive flock for as long as this object lives. A second copy of the game on the same
// folder finds it taken and must not write: lists it loaded once and wrote back whole would
// overwrite the first copy's progress. The lock is on its own file, never on the database
// file, whose descriptors belong to SQLite alone (closing any descriptor of that file would
// drop the process's SQLite locks on it).
class StoreLock {
public:
    enum class Outcome {
        Held,   // this object holds the folder's lock
        InUse,  // another holder has it
        Failed, // the lock file cannot be opened or locked: see Problem() and Error()
    };

    static constexpr std::string_view kFileName = "prefs.lock";

    // Tries once, without waiting. The lock file is made with mode 0600 and never followed
    // through a symbolic link.
    explicit StoreLock(const std::filesystem::path& folder);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    Outcome GetOutcome() const { return outcome; }
    bool Held() const { return outcome == Outcome::Held; }
    const std::string& Problem() const { return problem; }
    // The system's error number of a Failed lock, else 0.
    int Error() const { return error; }

private:
    int fd = -1;
    Outcome outcome = Outcome::Failed;
    std::string problem;
    int error = 0;
};

} // namespace mk
