/*
 * Joins picture names from their parts; Tower supplies the row's type name as the part.
 */
#include "data/TowerPictures.h"

namespace mk {

std::string TowerPictures::Part(TowerClass towerClass, std::string_view part, int level) {
    // The 0 is literal, not padding: level 10 gives "_010".
    return "Tower_" + ToString(towerClass) + "_" + std::string(part) + "_0" + std::to_string(level);
}

std::string TowerPictures::Tower(const TowerData& row, int level) {
    return Part(row.towerClass, ToString(row.towerType), level);
}

} // namespace mk
