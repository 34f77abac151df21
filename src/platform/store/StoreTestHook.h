#pragma once

#include <cstdint>

namespace mk {

// Faults a crash test injects into the SQLite store, each switched on only by an environment
// variable read once per run; without them the hook does nothing.
//
//   MERGEKEEP_TEST_STORE_STOP_AFTER_COMMIT=K  the process ends (exit code kStoppedExitCode,
//                                             no clean-up, like a kill) right after the K-th
//                                             commit of the run, counting from 1
//   MERGEKEEP_TEST_STORE_FAIL_FROM_WRITE=K    the K-th data write of the run and every later
//                                             one fails as on a full disk
class StoreTestHook {
public:
    static constexpr int kStoppedExitCode = 86;

    // Called by the store after every commit that landed.
    static void AfterCommit();
    // Called by the store before every data write; true when that write must fail.
    static bool FailThisWrite();
    // Reads the variables again and counts from 0 again: for a test within one process.
    static void Restart();

private:
    struct Settings {
        bool read = false;
        uint64_t stopAfterCommit = 0; // 0: never
        uint64_t failFromWrite = 0;   // 0: never
        uint64_t commits = 0;
        uint64_t writes = 0;
    };
    static Settings& Get();
};

} // namespace mk
