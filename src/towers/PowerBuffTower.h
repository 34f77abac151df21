#pragma once

#include "towers/BaseTower.h"

namespace mk {

// Offers its power as a power multiplier to every registered tower within range on each
// action, and withdraws it from those outside.
class PowerBuffTower : public BaseTower {
public:
    void TowerAction() override;

protected:
    std::string_view KindName() const override { return "PowerBuffTower"; }
};

} // namespace mk
