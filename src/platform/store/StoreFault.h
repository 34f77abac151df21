#pragma once

#include <string>

namespace mk {

// Why a preference store cannot keep what the game writes, in two forms: a kind that the game
// turns into plain words for the player, and the cause as the system gave it, for the log.
struct StoreFault {
    enum class Kind {
        None,        // the store keeps every write
        DiskFull,    // the disk or the user's quota has no room
        ReadOnly,    // the folder or the file may not be written
        NotAFile,    // something else (a folder, a device) stands where the store file goes
        NoFolder,    // there is no data folder, or it cannot be made
        DiskError,   // the disk answered a read or write with an error
        InUse,       // another copy of the game holds the store
        OtherWriter, // the page says another tab of the game writes the store
        Other,       // any other failure; `cause` says what
    };

    Kind kind = Kind::None;
    std::string cause;

    bool Any() const { return kind != Kind::None; }

    // The kind of a failed system call's error number (ENOSPC, EROFS, EISDIR, ...).
    static Kind FromErrno(int error);
};

} // namespace mk
