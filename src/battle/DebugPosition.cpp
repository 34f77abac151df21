/*
 * Builds one debug line from the owner's path and its world position as read at start, so later
 * moves are not logged.
 */
#include "battle/DebugPosition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

#include <string>

namespace mk {

void DebugPosition::OnStart() {
    const Vector3 p = Owner().Position();
    Log::Debug(Owner().Path() + " at (" + NumberText::FormatGeneral(p.x) + ", " +
               NumberText::FormatGeneral(p.y) + ", " + NumberText::FormatGeneral(p.z) + ")");
}

} // namespace mk
