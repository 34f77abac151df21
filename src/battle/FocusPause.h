#pragma once

#include "platform/core/Component.h"

namespace mk {

// Pauses the battle when the window loses the focus: the quit popup opens and the game clock
// stops, as the pause button does, unless a popup is already up (a result popup stays).
class FocusPause : public Component {
public:
    void OnUpdate() override;
    // Opens the quit popup and stops the clock when no popup is shown.
    void Pause();
};

} // namespace mk
