#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>

namespace mk {

class GameObject;

// Which sound a mute switch is about.
MK_GAME_ENUM(SoundSetting, Effects, Music)

// One of the mute switches of the options popup. A tap applies its setting, plays the click
// (heard only when effects are on), then shows toggleObj[0] and hides toggleObj[1]; with a
// pair of buttons, one per setting, that swaps which of them is visible.
class MuteBtn : public Component {
public:
    // Scene data: the setting this button applies, the objects it shows and hides, and
    // whether it mutes the effects or the music.
    MuteBtn(bool isMute, GameObject* show, GameObject* hide,
            SoundSetting setting = SoundSetting::Effects);

    void OnTap() override;

private:
    bool isMute = false;
    SoundSetting setting = SoundSetting::Effects;
    std::array<Ref<GameObject>, 2> toggleObj;
};

} // namespace mk
