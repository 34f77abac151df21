#include "towers/PoisonBullet.h"

namespace mk {

void PoisonBullet::HitTarget() {
    BaseBullet::HitTarget();
}

} // namespace mk
