#pragma once

#include "towers/BaseTower.h"

namespace mk {

// Offers its power (not its speed) as a speed multiplier to every registered tower within
// range on each action, and withdraws it from those outside.
class SpeedBuffTower : public BaseTower {
public:
    void TowerAction() override;

protected:
    std::string_view KindName() const override { return "SpeedBuffTower"; }
};

} // namespace mk
