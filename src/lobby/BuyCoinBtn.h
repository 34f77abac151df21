#pragma once

#include "platform/core/Component.h"

namespace mk {

// A coin button of the shop: a tap plays the click and grants `Idx` coins, which fly from the
// button to the coin counter. No payment.
class BuyCoinBtn : public Component {
public:
    // Scene data: the coins this button grants.
    int Idx = 0;

    void OnTap() override;
    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
