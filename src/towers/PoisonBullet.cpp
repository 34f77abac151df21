#include "towers/PoisonBullet.h"

#include "battle/EnemyBase.h"

namespace mk {

void PoisonBullet::HitTarget() {
    BaseBullet::HitTarget();
    // The object goes at the end of the frame, so the target is still ours here.
    if (EnemyBase* enemy = target.Get())
        enemy->GetPoison(damage, true);
}

} // namespace mk
