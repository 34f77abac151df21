#include "towers/SetTowerBtn.h"

namespace mk {

void SetTowerBtn::DumpState(nlohmann::json& /*out*/) const {}

} // namespace mk
