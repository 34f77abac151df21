#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mk {

class EnemyBase;

// A shot in flight: homes on one enemy every fixed step at `speed` world units per second,
// deals `damage` on arrival and destroys itself. It vanishes without effect once its enemy
// can no longer be hit. The root never turns; a turning picture is a separate part.
class BaseBullet : public Component {
public:
    Ref<EnemyBase> target;
    float speed = 0;
    float damage = 0;

    void OnFixedStep() override;
    virtual void SetTarget(EnemyBase* enemy, float dmg);
    virtual void HitTarget();

    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
