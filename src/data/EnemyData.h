#pragma once

#include "data/GameEnums.h"

namespace mk {

// One group of equal enemies within a wave.
struct EnemyData {
    int myPath = 0;
    EnemyType myType = EnemyType::Boss;
    float hp = 0.0f;    // each enemy's health
    float speed = 0.0f; // each enemy's walking speed, world units per second
    float size = 0.0f;
    int myCount = 0;            // how many enemies the group spawns
    float startDelay = 0.0f;    // seconds waited before each enemy of the group
    float spawnInterval = 0.0f; // seconds waited after each enemy of the group
};

} // namespace mk
