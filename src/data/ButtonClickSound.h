#pragma once

#include "platform/core/Component.h"

namespace mk {

// Plays the button click (at half volume) when its object is tapped.
class ButtonClickSound : public Component {
public:
    static constexpr float kVolume = 0.5f;

    void OnTap() override;
};

} // namespace mk
