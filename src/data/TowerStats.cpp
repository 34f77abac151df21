/*
 * Scales a tower row by a factor linear in the player's level, then adds flat merge bonuses.
 */
#include "data/TowerStats.h"

namespace mk {

TowerStats TowerStats::At(const TowerData& row, int playerLevel, int mergeLevel) {
    // Level 1 gives 1.0, level 6 gives 2.0.
    const float f = static_cast<float>(playerLevel) * 0.2f + 0.8f;
    const float level = static_cast<float>(mergeLevel);
    TowerStats stats;
    // Merge bonuses stay outside the factor.
    stats.maxHp = f * row.hp + 5.0f * level;
    stats.power = f * row.power + level;
    stats.speed = f * row.speed;
    return stats;
}

} // namespace mk
