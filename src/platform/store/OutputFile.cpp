/*
 * Writes a whole file while keeping the player's store files from being overwritten. Refusal
 * compares resolved paths before anything is opened; Write then opens without truncating, compares
 * device and inode numbers with the store files, and only after that empties and fills the file.
 * Reasons travel as strings, and an empty one means go on.
 */
#include "platform/store/OutputFile.h"

#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreLock.h"

#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mk {

namespace fs = std::filesystem;

namespace {

fs::path& ProtectedFolder() {
    static fs::path folder;
    return folder;
}

// Empty while no folder is protected, so nothing is refused as a store file. SQLite keeps its
// write-ahead log and shared memory beside the database, under its name plus these endings.
std::vector<fs::path> StoreFiles() {
    const fs::path& folder = ProtectedFolder();
    if (folder.empty())
        return {};
    const std::string base = (folder / SqlitePrefsStore::kFileName).string();
    return {base, base + "-wal", base + "-shm", folder / StoreLock::kFileName};
}

fs::path Canonical(const fs::path& path) {
    // Resolves links and dots as far as the path exists, so a file not yet made can still compare
    // equal to a store path.
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? path.lexically_normal() : canonical;
}

std::string SystemError(int error) {
    return std::generic_category().message(error);
}

// The refusal when the open file `fd` is one of the store's files under another name.
std::string SameFileRefusal(int fd, const fs::path& path) {
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return {};
    for (const fs::path& file : StoreFiles()) {
        struct stat store {};
        // A hard link has another path but the same device and inode, which the path comparison
        // cannot see.
        if (::stat(file.c_str(), &store) == 0 && store.st_dev == opened.st_dev &&
            store.st_ino == opened.st_ino)
            return path.string() + " is the player's store file " + file.string() +
                   "; it is not overwritten";
    }
    return {};
}

} // namespace

void OutputFile::ProtectStoreIn(const fs::path& folder) {
    ProtectedFolder() = folder.empty() ? fs::path() : Canonical(folder);
}

std::string OutputFile::Refusal(const fs::path& path) {
    const fs::path target = Canonical(path);
    for (const fs::path& file : StoreFiles()) {
        if (target == file)
            return path.string() + " is the player's store file " + file.string() +
                   "; it is not overwritten";
    }
    std::error_code error;
    if (fs::is_symlink(path, error))
        return path.string() + " is a symbolic link; an output file is never written through one";
    return {};
}

std::string OutputFile::Write(const fs::path& path, std::string_view bytes) {
    if (std::string refusal = Refusal(path); !refusal.empty())
        return refusal;
    // Not truncated on opening: the open file is first checked not to be a store file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == ELOOP ? path.string() + " is a symbolic link; an output file is never "
                                                "written through one"
                              : "cannot open " + path.string() + ": " + SystemError(errno);
    std::string why = SameFileRefusal(fd, path);
    // Emptied only once the check has passed; opening with O_TRUNC would already have wiped a
    // store file.
    if (why.empty() && ::ftruncate(fd, 0) != 0)
        why = "cannot empty " + path.string() + ": " + SystemError(errno);
    for (size_t done = 0; why.empty() && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so it is reported as EIO instead of being tried
        // forever.
        if (n <= 0) {
            why = "cannot write " + path.string() + ": " + SystemError(n < 0 ? errno : EIO);
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Closed after a refusal too. A write error may surface only here, and an earlier reason is
    // kept.
    if (::close(fd) != 0 && why.empty())
        why = "cannot write " + path.string() + ": " + SystemError(errno);
    return why;
}

} // namespace mk
