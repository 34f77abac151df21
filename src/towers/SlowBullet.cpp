/*
 * Adds a slowdown to the base hit, if the target still exists.
 */
#include "towers/SlowBullet.h"

#include "battle/EnemyBase.h"

namespace mk {

void SlowBullet::HitTarget() {
    BaseBullet::HitTarget();
    if (EnemyBase* enemy = target.Get())
        enemy->SpeedDown(slowPercent, true);
}

} // namespace mk
