#pragma once

#include "platform/core/Ref.h"
#include "towers/BaseBullet.h"

namespace mk {

class RotationToTarget;

// A plain bullet whose turning picture points at the target on every step.
class AttackBullet : public BaseBullet {
public:
    Ref<RotationToTarget> ro;

    void OnFixedStep() override;
};

} // namespace mk
