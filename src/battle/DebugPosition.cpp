#include "battle/DebugPosition.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberText.h"

#include <string>

namespace mk {

void DebugPosition::OnStart() {
    const Vector3 p = Owner().Position();
    Log::Debug(Owner().Path() + " at (" + NumberText::FormatGeneral(p.x) + ", " +
               NumberText::FormatGeneral(p.y) + ", " + NumberText::FormatGeneral(p.z) + ")");
}

} // namespace mk
