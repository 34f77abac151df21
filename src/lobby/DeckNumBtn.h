#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mk {

class Button;

// One of the deck page's deck buttons: a tap makes deck `deckNum` the current deck. The
// button of the current deck shows as not enabled, with its child "Selected" (if any) shown.
class DeckNumBtn : public Component {
public:
    // Scene data: the deck this button chooses (0 to 2).
    int deckNum = 0;

    // Shows whether this button's deck is the current one.
    void Refresh();

    void OnStart() override;
    void OnTap() override;
    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
