#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mk {

class Button;

// The shop page: the random box button, enabled while the coins cover a box.
class ShopPop : public Component {
public:
    // Scene data.
    Ref<Button> randomBoxBtn;

    void CheckRandomBoxButton();
    void ClickRandomBoxButton();

    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
