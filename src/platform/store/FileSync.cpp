#include "platform/store/FileSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace mk {

namespace {
uint64_t commitCount = 0;
} // namespace

void FileSync::AfterCommit() {
    ++commitCount;
#ifdef __EMSCRIPTEN__
    // The page batches these into one copy to the browser's database per event-loop turn.
    EM_ASM({
        if (Module.syncStore)
            Module.syncStore();
    });
#endif
}

uint64_t FileSync::Commits() {
    return commitCount;
}

} // namespace mk
