#include "towers/AttackBullet.h"

namespace mk {

void AttackBullet::OnFixedStep() {
    BaseBullet::OnFixedStep();
}

} // namespace mk
