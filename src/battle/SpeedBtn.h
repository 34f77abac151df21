#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace mk {

class Label;

// The battle's game speed button: a tap switches between x1 and x2. The choice is kept in the
// player's store and comes back in the next battle, where a note under the button says so. It works
// through the game clock's speed factor, so the pause (time scale 0) and the popups' time scale 1
// leave it alone; leaving the battle sets the speed back to x1 for the rest of the game.
class SpeedBtn : public Component {
public:
    static constexpr std::string_view kGameSpeedKey = "GameSpeed";
    static constexpr int kNormalSpeed = 1;
    static constexpr int kFastSpeed = 2;
    static constexpr std::string_view kFastSpeedNote = "x2 speed is on";

    Ref<Label> speedText; // scene data: shows "x1" or "x2"
    int gameSpeed = kNormalSpeed;

    // The stored speed, x1 for anything but x2.
    static int StoredSpeed();
    static std::string SpeedText(int speed);

    void SetSpeed(int speed);
    // The note that the battle runs at x2, with a pop of the button.
    void ShowFastSpeedNote();

    void OnStart() override;
    void OnTap() override;
    void OnDestroy() override;
    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
