#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace mk {

// The dimmed background behind an open popup: a tap plays the click and acts as the back
// button of the single PopUpManager, except over the popups listed in `staysOnTap`.
class BackBg : public Component {
public:
    // Scene data: popups a tap beside does not close. In battle the results and the home
    // chooser: closing them would leave a finished (or unstarted) battle with nothing to tap.
    std::vector<int> staysOnTap;

    void OnTap() override;
};

} // namespace mk
