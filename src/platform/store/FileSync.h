#pragma once

#include <cstdint>

namespace mk {

// Where files are kept only in memory until copied out (the browser's persistent file
// system), a committed write reaches lasting storage only when it is synced. The store calls
// AfterCommit() after every write that committed; on the desktop the file system keeps it and
// only the count moves. In the browser the page's Module.syncStore() copies the files out.
class FileSync {
public:
    static void AfterCommit();
    // Committed writes reported so far in this run.
    static uint64_t Commits();
};

} // namespace mk
