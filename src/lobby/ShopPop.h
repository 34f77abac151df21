#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mk {

class Button;

// The shop page: the random box button, enabled while the coins cover a box; a tap on it
// while they do not says "Not enough coins".
class ShopPop : public Component {
public:
    // Scene data.
    Ref<Button> randomBoxBtn;

    void CheckRandomBoxButton();
    void ClickRandomBoxButton();

    // A tap on the box while the coins fall short says so.
    void OnStart() override;

    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
