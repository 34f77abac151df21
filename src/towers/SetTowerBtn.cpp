/*
 * Writes the button's resource by name into the state dump.
 */
#include "towers/SetTowerBtn.h"
#include "platform/core/DumpWriter.h"

namespace mk {

void SetTowerBtn::DumpState(DumpWriter& out) const {
    out.Set("resourceID", ToString(resourceID));
}

} // namespace mk
