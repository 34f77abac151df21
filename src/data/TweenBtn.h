#pragma once

#include "data/BaseComValue.h"
#include "platform/core/Ref.h"

namespace mk {

class BaseLabel;

// A button that could drive bound widgets through BaseComValue; as the game stands, a tap
// on it changes nothing.
class TweenBtn : public BaseComValue {
public:
    TweenBtn(UIState state = UIState::None, ComponentState componentState = ComponentState::None);

    // Configuration; nothing reads it.
    bool isTrue = true;
    bool isToggle = false;
    Ref<BaseLabel> bl;

    void OnTap() override;
};

} // namespace mk
