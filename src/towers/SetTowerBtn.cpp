#include "towers/SetTowerBtn.h"

#include <nlohmann/json.hpp>

namespace mk {

void SetTowerBtn::DumpState(nlohmann::json& out) const {
    out["resourceID"] = ToString(resourceID);
}

} // namespace mk
