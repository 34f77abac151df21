#pragma once

#include "towers/BaseBullet.h"

namespace mk {

// On arrival deals its damage and poisons the enemy with the same damage.
class PoisonBullet : public BaseBullet {
public:
    void HitTarget() override;
};

} // namespace mk
