#pragma once

#include "towers/BaseTower.h"

namespace mk {

// A body in the enemies' way: health and merges like every tower, but it never acts.
class ShieldTower : public BaseTower {
public:
    void SetSlotState(bool inven) override;

protected:
    std::string_view KindName() const override { return "ShieldTower"; }
};

} // namespace mk
