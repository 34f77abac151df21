#pragma once

#include "platform/core/Component.h"

namespace mk {

// The button click: the ButtonClick clip at half volume through the data object's sound
// player, silent when there is no data object or player (tests, tools). The one way the game
// clicks: a builder attaches the component to a button object that clicks on every tap; an
// operation that clicks as part of what it does (the lobby's, the pause, the back key, the
// mute switch after it applies its setting) calls Play.
class ButtonClickSound : public Component {
public:
    static constexpr float kVolume = 0.5f;

    static void Play();

    void OnTap() override;
};

} // namespace mk
