/*
 * Picks the stage to play from the chapter's states and steers later picks by the results it is
 * told. Choose marks a replay and Record ends it, so each battle's result has to be recorded
 * before the next choice.
 */
#include "app/bot/StageChooser.h"

#include "data/GameEnums.h"

#include <algorithm>

namespace mk {

namespace {

constexpr int kOpen = static_cast<int>(StageState::Open);
constexpr int kCleared = static_cast<int>(StageState::Clear);

} // namespace

std::optional<int> StageChooser::Choose(int chapter, std::span<const int> states) {
    std::optional<int> open;
    std::optional<int> cleared;
    // Stops at the first open stage, so `cleared` is the last cleared one before it: Clear, Clear,
    // Open gives cleared 1 and open 2.
    for (size_t s = 0; s < states.size() && !open; ++s) {
        if (states[s] == kOpen)
            open = static_cast<int>(s);
        else if (states[s] == kCleared)
            cleared = static_cast<int>(s);
    }
    // A chapter with every stage cleared is replayed at its last stage.
    if (!open)
        return cleared;
    const bool stuck = replayAfterLosses > 0 && tried == std::pair{chapter, *open} &&
                       lossesInARow >= replayAfterLosses;
    if (stuck && cleared) {
        // With cleared stage 3 and replayBack 2 the replay is stage 1; going back further stops at
        // stage 0.
        const int stage = std::max(0, *cleared - replayBack);
        replaying = std::pair{chapter, stage};
        return stage;
    }
    return open;
}

void StageChooser::Record(int chapter, int stage, bool won) {
    const std::pair played{chapter, stage};
    if (replaying == played) {
        // The replay is done: the open stage gets its tries again.
        replaying.reset();
        if (!won)
            ++replayBack;
        lossesInARow = 0;
        return;
    }
    // Losses count for one stage only, so another stage starts again from zero.
    if (played != tried) {
        tried = played;
        lossesInARow = 0;
    }
    lossesInARow = won ? 0 : lossesInARow + 1;
}

} // namespace mk
