#pragma once

#include "towers/BaseTower.h"

namespace mk {

// Adds mergeLevel + 1 of its resource (resourceID, coins on the mat) per action.
class MatTower : public BaseTower {
public:
    void TowerAction() override;

protected:
    std::string_view KindName() const override { return "MatTower"; }
};

} // namespace mk
