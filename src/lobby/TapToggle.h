#pragma once

#include "platform/Component.h"

namespace mk {

// A bottom tab of the lobby: a tap plays the click and brings page `myTapNum` into view.
class TapToggle : public Component {
public:
    // Scene data: the page this tab shows (-1 the deck and collection page).
    int myTapNum = 0;

    void OnTap() override;
    void DumpState(nlohmann::json& out) const override;
};

} // namespace mk
