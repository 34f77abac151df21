#include "battle/Map.h"

#include "data/DataManager.h"
#include "platform/core/GameObject.h"

#include <nlohmann/json.hpp>

namespace mk {

void Map::SetObjectActive() {
    const DataManager* dm = DataManager::instance;
    if (!dm)
        return;
    if (isWidth && (xNum < dm->ReturnMapLeft() || xNum > dm->ReturnMapRight()))
        Owner().SetActive(false);
    if (isHeight && (yNum < dm->ReturnMapBottom() || yNum > dm->ReturnMapTop()))
        Owner().SetActive(false);
}

void Map::DumpState(nlohmann::json& out) const {
    out["xNum"] = xNum;
    out["yNum"] = yNum;
    out["isWidth"] = isWidth;
    out["isHeight"] = isHeight;
}

} // namespace mk
