/*
 * Compares the piece's column and row with the map edges held by DataManager and deactivates the
 * whole object when a tested one lies outside.
 */
#include "battle/Map.h"

#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"

namespace mk {

void Map::SetObjectActive() {
    const DataManager* dm = DataManager::instance;
    if (!dm)
        return;
    // The edges themselves count as inside: with a left edge of -3, column -3 stays and column -4
    // is hidden.
    if (isWidth && (xNum < dm->ReturnMapLeft() || xNum > dm->ReturnMapRight()))
        Owner().SetActive(false);
    if (isHeight && (yNum < dm->ReturnMapBottom() || yNum > dm->ReturnMapTop()))
        Owner().SetActive(false);
}

void Map::DumpState(DumpWriter& out) const {
    out.Set("xNum", xNum);
    out.Set("yNum", yNum);
    out.Set("isWidth", isWidth);
    out.Set("isHeight", isHeight);
}

} // namespace mk
