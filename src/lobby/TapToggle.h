#pragma once

#include "platform/core/Component.h"

namespace mk {

// A bottom tab of the lobby: a tap plays the click and brings page `myTapNum` into view. The
// tab of the page on show shows its child "Selected" (when it has one).
class TapToggle : public Component {
public:
    // Scene data: the page this tab shows (-1 the deck and collection page).
    int myTapNum = 0;

    // Shows whether this tab's page is the one on show.
    void Refresh();

    void OnStart() override;
    void OnTap() override;
    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
