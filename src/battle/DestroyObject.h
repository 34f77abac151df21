#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string_view>

namespace mk {

// Destroys its own object a given number of seconds of game time after being told to.
class DestroyObject : public Component {
public:
    static constexpr std::string_view kDelayDestroy = "DelayDestroy";

    void SetDellaySeceond(float s);

private:
    Routine DelayDestroy(float s);
};

} // namespace mk
