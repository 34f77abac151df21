#pragma once

#include "platform/core/Component.h"

namespace mk {

// Writes its object's world position to the debug log before its first frame; a help for
// whoever lays out a board. It changes nothing in play.
class DebugPosition : public Component {
public:
    void OnStart() override;
};

} // namespace mk
