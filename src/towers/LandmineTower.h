#pragma once

#include "platform/core/Ref.h"
#include "towers/BaseTower.h"

namespace mk {

class ParticleEffect;

// Always at health 1 and never acting on its own: the first hit breaks it, and breaking it
// blows up every enemy within range for its power before it goes back to its pool.
class LandmineTower : public BaseTower {
public:
    Ref<ParticleEffect> bombFx; // the explosion

    void InitTower(const TowerData& td) override;
    void TowerMerge() override;
    void SetSlotState(bool inven) override;
    void ReturnPool() override;
    void TowerAction() override;

protected:
    std::string_view KindName() const override { return "LandmineTower"; }
};

} // namespace mk
