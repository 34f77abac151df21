#pragma once

#include "data/GameEnums.h"
#include "data/TowerData.h"

#include <string>
#include <string_view>

namespace mk {

// The art book's names of a tower's pictures, built in one place for the board, the hand, the
// lobby's cards and its popups: "Tower_{class}_{part}_0{level}", with the TowerClass name, a
// part (the TowerType name for the tower itself, or a part such as "Shield" or the bottom of a
// two-part card) and the level in decimal (Tower_Attack_Ice_02).
class TowerPictures {
public:
    static std::string Part(TowerClass towerClass, std::string_view part, int level);
    // The tower's own picture at a merge level; level 0 is the picture on its cards.
    static std::string Tower(const TowerData& row, int level = 0);
};

} // namespace mk
