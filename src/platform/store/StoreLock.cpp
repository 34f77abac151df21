#include "platform/store/StoreLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace mk {

StoreLock::StoreLock(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kFileName;
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A folder that may not be written may still hold the lock file of an earlier run;
        // a lock taken through a read-only descriptor keeps writers out just the same.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        error = errno;
        problem = "cannot open the lock file " + path.string() + ": " +
                  std::generic_category().message(error);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        outcome = Outcome::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        outcome = Outcome::InUse;
        problem = "another copy of the game holds " + path.string();
    } else {
        error = errno;
        problem = "cannot lock " + path.string() + ": " + std::generic_category().message(error);
    }
    ::close(fd);
    fd = -1;
}

StoreLock::~StoreLock() {
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace mk
