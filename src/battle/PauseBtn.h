#pragma once

#include "platform/core/Component.h"

namespace mk {

class Engine;

// The battle's pause button: a tap plays the click, opens the quit popup and stops the game
// clock (time scale 0) until a back action or another popup sets it to 1 again.
class PauseBtn : public Component {
public:
    void OnTap() override;
    // The same without the click: the quit popup opens and the clock stops.
    static void PauseGame(Engine& engine);
};

} // namespace mk
