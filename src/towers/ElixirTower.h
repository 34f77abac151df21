#pragma once

#include "towers/BaseTower.h"

namespace mk {

// Adds mergeLevel + 1 of its resource (resourceID) per action.
class ElixirTower : public BaseTower {
public:
    void TowerAction() override;

protected:
    std::string_view KindName() const override { return "ElixirTower"; }
};

} // namespace mk
