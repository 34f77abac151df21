#pragma once

#include "data/GameEnums.h"

namespace mk {

// One row of the tower table. Row k has number k; the number indexes the stored levels, the
// piece counts and the decks alike.
struct TowerData {
    int number = 0;
    int cost = 0;       // elixir price of placing the tower
    int range = 0;      // reach of its action, in world units (see kCellSize)
    float hp = 0.0f;    // maximum health before level scaling
    float power = 0.0f; // damage, heal amount, buff multiplier or resource amount before scaling
    float speed = 0.0f; // actions per second before level scaling
    TowerClass towerClass = TowerClass::Attack;
    TowerGrade towerGrade = TowerGrade::Normal;
    TowerType towerType = TowerType::Nomal; // always equal to number
};

} // namespace mk
