#include "towers/BaseBullet.h"

#include "battle/EnemyBase.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <cmath>

namespace mk {

void BaseBullet::OnFixedStep() {
    // A bullet that hit (or lost its enemy) goes at the end of the frame; a second fixed step
    // in the same frame must not hit again.
    if (Owner().IsDestroyPending())
        return;
    EnemyBase* enemy = target.Get();
    if (!enemy || !enemy->isHit) {
        GetEngine().Destroy(&Owner());
        return;
    }
    const Vector3 d = enemy->Owner().Position() - Owner().Position();
    const float step = speed * Time::fixedDeltaTime;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= step) {
        HitTarget();
        return;
    }
    // The root keeps its axes aligned with the board, so the world move is the local one
    // scaled by the parents only.
    const Vector3 move = d * (step / length);
    Owner().SetPosition(Owner().Position() + move);
}

void BaseBullet::SetTarget(EnemyBase* enemy, float dmg) {
    target = enemy;
    damage = dmg;
}

void BaseBullet::HitTarget() {
    if (EnemyBase* enemy = target.Get())
        enemy->TakeDamage(damage);
    GetEngine().Destroy(&Owner());
}

void BaseBullet::DumpState(DumpWriter& out) const {
    out.Set("speed", speed);
    out.Set("damage", damage);
    const EnemyBase* enemy = target.Get();
    out.Set("target", enemy ? DumpValue(enemy->Owner().Path()) : DumpValue(nullptr));
}

} // namespace mk
