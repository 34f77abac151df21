#pragma once

#include "towers/BaseTower.h"

namespace mk {

// Heals every registered tower within range, itself included, by its power per action.
class HealTower : public BaseTower {
public:
    void TowerAction() override;

protected:
    std::string_view KindName() const override { return "HealTower"; }
};

} // namespace mk
