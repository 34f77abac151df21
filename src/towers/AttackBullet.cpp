/*
 * Lets the base step move or end the shot, then hands its enemy to the turning part.
 */
#include "towers/AttackBullet.h"

#include "battle/EnemyBase.h"
#include "platform/core/GameObject.h"
#include "towers/RotationToTarget.h"

namespace mk {

void AttackBullet::OnFixedStep() {
    BaseBullet::OnFixedStep();
    RotationToTarget* turn = ro.Get();
    EnemyBase* enemy = target.Get();
    if (turn && enemy)
        turn->target = &enemy->Owner();
}

} // namespace mk
