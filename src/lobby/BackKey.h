#pragma once

#include "platform/core/Component.h"

namespace mk {

// The phone's back key (Escape on a keyboard). In the lobby it closes the open popup, as
// the lobby's back button does; the loading popup stays, the battle is on its way. In battle
// it pauses (the quit popup, clock stopped) and, pressed again, closes the quit popup and
// restarts the clock; over a result or the home chooser it does nothing, so a finished
// battle is never left without its popup.
class BackKey : public Component {
public:
    enum class Where { Lobby, Battle };

    // Scene data.
    Where where = Where::Lobby;

    void OnUpdate() override;
    // What one press does, in the scene this key belongs to.
    void Press();

private:
    void PressInLobby();
    void PressInBattle();
};

} // namespace mk
