#pragma once

#include <optional>
#include <span>
#include <utility>

namespace mk {

// Which stage of a chapter a campaign plays next. Normally the first open stage (the same one
// again after a loss). With a replay rule, a player stuck on that stage does what the defeat
// popup tells it: after `replayAfterLosses` losses in a row there it replays a stage it has
// cleared once, for the coins, then tries the open stage again. The replay is the newest
// cleared stage; each lost replay moves the next one a stage further back, to one it wins.
class StageChooser {
public:
    // 0: never replays.
    explicit StageChooser(int replayAfterLosses = 0) : replayAfterLosses(replayAfterLosses) {}

    // `states` holds the chapter's stage states in stage order (StageState values).
    // The stage to play, from 0; none when no stage of the chapter is open or cleared.
    std::optional<int> Choose(int chapter, std::span<const int> states);
    // A battle of (chapter, stage) ended.
    void Record(int chapter, int stage, bool won);

private:
    int replayAfterLosses;
    // The open stage being tried and its losses in a row since the last replay.
    std::pair<int, int> tried{-1, -1};
    int lossesInARow = 0;
    // The stage chosen as a replay, until its battle is recorded.
    std::optional<std::pair<int, int>> replaying;
    // Stages behind the newest cleared one that the next replay goes back.
    int replayBack = 0;
};

} // namespace mk
