/*
 * Sorts system error numbers into fault kinds; a number not listed here, even 0, becomes Other and
 * never None.
 */
#include "platform/store/StoreFault.h"

#include <cerrno>

namespace mk {

StoreFault::Kind StoreFault::FromErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Kind::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return Kind::ReadOnly;
    case EISDIR:
    case ENOTDIR:
        return Kind::NotAFile;
    case EIO:
        return Kind::DiskError;
    default:
        return Kind::Other;
    }
}

} // namespace mk
