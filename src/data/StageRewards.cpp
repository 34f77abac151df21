/*
 * Computes a won stage's payout from the per-chapter tables, each figure building on the one
 * before: the first-clear coins, the replay share of them, then the coin mat's quarter of that
 * share. Stars depend only on the home's health.
 */
#include "data/StageRewards.h"

#include "data/SceneDataTables.h"

#include <cmath>
#include <cstddef>

namespace mk {

StageRewards StageRewards::From(const SceneDataTables& tables) {
    return StageRewards(tables.stageRewards);
}

int StageRewards::ClearCoins(int chapter, int stage, ClearKind kind) const {
    const auto c = static_cast<std::size_t>(chapter);
    if (chapter < 0 || c >= table.clearReward.size() || c >= table.clearRewardStep.size() ||
        stage < 0)
        return 0;
    const int first = table.clearReward[c] + table.clearRewardStep[c] * stage;
    // A replay of a 130 coin stage at 50 percent gives 6.5 tens, which rounds to 7 and pays 70.
    if (kind == ClearKind::First)
        return first;
    // Rounded to whole tens, as the clear popup shows them.
    return static_cast<int>(std::lround(first * table.replayRewardPercent / 1000.0)) * 10;
}

int StageRewards::CoinMatLimit(int chapter, int stage) const {
    return ClearCoins(chapter, stage, ClearKind::Replay) / 4;
}

int StageRewards::Stars(float homeHealth, float homeMaxHealth) {
    // The negated test also sends a NaN maximum to one star.
    if (!(homeMaxHealth > 0))
        return 1;
    // Compared without dividing, so 20 of 30 is two thirds exactly.
    if (homeHealth * 3 >= homeMaxHealth * 2)
        return 3;
    if (homeHealth * 3 >= homeMaxHealth)
        return 2;
    return 1;
}

} // namespace mk
