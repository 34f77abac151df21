#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace mk {

// A home-selection button of the battle's opening popup: a tap makes board home `myIdx` the
// home, then closes the opening popup (CommonPop). It plays no sound.
class SeletBtn : public Component {
public:
    // Scene data: the home index this button chooses.
    int myIdx = 0;
    // Scene data: makes home `idx` the home. When the scene binds nothing, the single battle
    // controller's SetHome is called.
    std::function<void(int idx)> setHome;

    void OnTap() override;
    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
