#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>

namespace mk {

class GameObject;

// One of the two mute switches of the options popup. A tap applies its setting, plays the
// click (heard only when unmuting), then shows toggleObj[0] and hides toggleObj[1]; with a
// pair of buttons, one per setting, that swaps which of them is visible.
class MuteBtn : public Component {
public:
    // Scene data: the setting this button applies, and the objects it shows and hides.
    MuteBtn(bool isMute, GameObject* show, GameObject* hide);

    void OnTap() override;

private:
    bool isMute = false;
    std::array<Ref<GameObject>, 2> toggleObj;
};

} // namespace mk
