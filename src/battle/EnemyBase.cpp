#include "battle/EnemyBase.h"

#include "battle/EnemyCreater.h"
#include "platform/Collider2D.h"
#include "platform/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "towers/BaseTower.h"

#include <nlohmann/json.hpp>

namespace mk {

void EnemyBase::TakeDamage(float dmg) {
    hp_ -= dmg;
}

void EnemyBase::DeadEnemy() {}

void EnemyBase::SpeedDown(float /*downPer*/, bool /*sl*/) {}

void EnemyBase::GetPoison(float /*damage*/, bool /*po*/) {}

void EnemyBase::FirstMove(int idx, float hp, float speed, EnemyCreater* c) {
    creater = c;
    myIndex = idx;
    maxHp = hp;
    hp_ = hp;
    startSpeed = speed;
}

void EnemyBase::OnUpdate() {}

void EnemyBase::OnTriggerStay(Collider2D& /*other*/) {}

void EnemyBase::OnTriggerExit(Collider2D& /*other*/) {}

Routine EnemyBase::ContinueAttack(Ref<BaseTower> /*t*/) {
    co_return;
}

Routine EnemyBase::SlowSpeed() {
    co_return;
}

Routine EnemyBase::PoisonDamage() {
    co_return;
}

Routine EnemyBase::ReturnPoolDelay() {
    co_return;
}

void EnemyBase::PlayEffect(int /*entry*/) {}

void EnemyBase::StopEffect(int /*entry*/) {}

void EnemyBase::DumpState(nlohmann::json& out) const {
    out["hp_"] = hp_;
    out["maxHp"] = maxHp;
}

} // namespace mk
