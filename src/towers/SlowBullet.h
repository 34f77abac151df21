#pragma once

#include "towers/BaseBullet.h"

namespace mk {

// On arrival deals its damage and slows the enemy by slowPercent.
class SlowBullet : public BaseBullet {
public:
    float slowPercent = 0; // authored on the template

    void HitTarget() override;
};

} // namespace mk
