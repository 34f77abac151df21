#pragma once

#include "data/TowerData.h"

namespace mk {

// What a placed tower of a tower-table row is at the player's level of that tower and its
// merge level in the battle: the one rule the battle and the lobby's detail popup share.
// Each player level above 1 adds a fifth of the row's health, power and speed (level 1 is
// the row as written); each merge level adds 5 health and 1 power.
struct TowerStats {
    float maxHp = 0;
    float power = 0;
    float speed = 0; // actions per second; 0 never acts

    static TowerStats At(const TowerData& row, int playerLevel, int mergeLevel);
};

} // namespace mk
