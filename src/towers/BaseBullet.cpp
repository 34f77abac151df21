#include "towers/BaseBullet.h"

#include <nlohmann/json.hpp>

namespace mk {

void BaseBullet::OnFixedStep() {}
void BaseBullet::SetTarget(EnemyBase*, float dmg) {
    damage = dmg;
}
void BaseBullet::HitTarget() {}
void BaseBullet::DumpState(nlohmann::json&) const {}

} // namespace mk
