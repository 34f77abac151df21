#pragma once

#include "platform/Component.h"

namespace mk {

// The dimmed background behind an open popup: a tap plays the click and acts as the back
// button of the single PopUpManager.
class BackBg : public Component {
public:
    void OnTap() override;
};

} // namespace mk
