#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"

#include <string_view>

namespace mk {

// Lets a derived widget component drive the labels, sprites or tweens bound to one state,
// chosen when the scene is made.
class BaseComValue : public Component {
public:
    BaseComValue(UIState state, ComponentState componentState);

protected:
    // By componentState: Label shows `str` with `isTrue` as the show flag; Sprite shows the
    // picture `str` likewise; Tween plays (`isTrue`) or toggles (`isToggle`); None does
    // nothing.
    void SetValue(bool isTrue, bool isToggle, std::string_view str);

private:
    UIState state_ = UIState::None;
    ComponentState componentState = ComponentState::None;
};

} // namespace mk
