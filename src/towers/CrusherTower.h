#pragma once

#include "towers/BaseTower.h"

namespace mk {

// Hits every enemy within range on each action; its list is refreshed every 0.5 s and may
// hold enemies that died since.
class CrusherTower : public BaseTower {
public:
    void SetSlotState(bool inven) override;
    void TowerAction() override;

protected:
    std::string_view KindName() const override { return "CrusherTower"; }
};

} // namespace mk
