#pragma once

#include "platform/core/Component.h"

namespace mk {

// The in-battle home upgrade button: a tap plays the click and asks the tower manager for
// the upgrade, which checks the price again.
class TowerLevelUpBtn : public Component {
public:
    void OnTap() override;
};

} // namespace mk
