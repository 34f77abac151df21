#pragma once

#include <vector>

namespace mk {

struct SceneDataTables;

// How a won stage was cleared: for the first time, or again.
enum class ClearKind { First, Replay };

// The coins and stars a won stage gives. A stage pays more the later it is, within its chapter
// and by chapter, so the newest open stage is the best one to replay; a first clear pays the
// whole reward, a replay a share of it. The numbers live in the scene data tables.
class StageRewards {
public:
    // Reward tables, one entry per chapter: the first stage's first-clear coins and the coins
    // added per later stage; and the percent of the first-clear coins a replay pays.
    struct Table {
        std::vector<int> clearReward;
        std::vector<int> clearRewardStep;
        int replayRewardPercent = 100;
    };

    static constexpr int kMaxStars = 3;

    explicit StageRewards(Table table) : table(std::move(table)) {}
    static StageRewards From(const SceneDataTables& tables);

    // Coins for clearing stage `stage` (from 0) of chapter `chapter` (from 0); 0 for a
    // chapter the table does not hold.
    int ClearCoins(int chapter, int stage, ClearKind kind) const;
    // The most coins the coin mat may earn in one battle of that stage: a quarter of the
    // stage's replay reward, so a battle is won for its clear, not farmed on the mat.
    int CoinMatLimit(int chapter, int stage) const;
    // Stars for a clear, by the share of the home's health left: 3 from two thirds, 2 from one
    // third, 1 below (a clear always earns one).
    static int Stars(float homeHealth, float homeMaxHealth);

private:
    Table table;
};

} // namespace mk
