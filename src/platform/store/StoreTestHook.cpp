/*
 * Counts the run's commits and data writes in one static Settings record and sets off a fault when
 * a count reaches its limit. The limits come from the environment on the first use.
 */
#include "platform/store/StoreTestHook.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace mk {

namespace {

uint64_t EnvCount(const char* name) {
    const char* text = std::getenv(name);
    uint64_t value = 0;
    // An unset variable, or text that does not start with a digit, leaves 0, which keeps that
    // fault off.
    if (text != nullptr) {
        std::from_chars(text, text + std::strlen(text), value);
    }
    return value;
}

} // namespace

StoreTestHook::Settings& StoreTestHook::Get() {
    static Settings settings;
    if (!settings.read) {
        settings.read = true;
        settings.stopAfterCommit = EnvCount("MERGEKEEP_TEST_STORE_STOP_AFTER_COMMIT");
        settings.failFromWrite = EnvCount("MERGEKEEP_TEST_STORE_FAIL_FROM_WRITE");
    }
    return settings;
}

void StoreTestHook::Restart() {
    // This clears `read` too, so the next Get() takes the variables afresh.
    Get() = Settings{};
}

void StoreTestHook::AfterCommit() {
    Settings& s = Get();
    ++s.commits;
    if (s.stopAfterCommit != 0 && s.commits == s.stopAfterCommit) {
        // _exit does not flush stdio buffers, so pending output is written first.
        std::fflush(nullptr);
        ::_exit(kStoppedExitCode);
    }
}

bool StoreTestHook::FailThisWrite() {
    Settings& s = Get();
    ++s.writes;
    return s.failFromWrite != 0 && s.writes >= s.failFromWrite;
}

} // namespace mk
