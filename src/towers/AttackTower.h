#pragma once

#include "platform/core/Ref.h"
#include "towers/BaseTower.h"

namespace mk {

class GameObject;

// Shoots a bullet from its template (resourcePrefs) at its one target on each action; on a
// board slot it runs UpdateTarget, on a storage slot it stops it.
class AttackTower : public BaseTower {
public:
    Ref<GameObject> firePoint; // where bullets start; the tower itself when absent

    void SetSlotState(bool inven) override;
    void TowerAction() override;

protected:
    std::string_view KindName() const override { return "AttackTower"; }
};

} // namespace mk
