#include "towers/SlowBullet.h"

namespace mk {

void SlowBullet::HitTarget() {
    BaseBullet::HitTarget();
}

} // namespace mk
