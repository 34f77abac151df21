#include "battle/EnemyBase.h"

#include "battle/DamageNumber.h"
#include "battle/EnemyCreater.h"
#include "battle/EnemyManager.h"
#include "battle/PoolManager.h"
#include "data/DataManager.h"
#include "data/GameEnums.h"
#include "data/SoundManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Color.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "towers/BaseTower.h"

#include <algorithm>

namespace mk {

namespace {

const Color kSlowTint = Color::FromHex("8FD3FF");
const Color kPoisonTint = Color::FromHex("9BE36B");
const Color kBothTint = Color::FromHex("7FE0C8");

} // namespace

void EnemyBase::TakeDamage(float dmg) {
    // Damage after death still lands (and shows); the second death does nothing.
    hp_ -= dmg;
    if (hpBar)
        hpBar->SetValue(maxHp > 0 ? hp_ / maxHp : 0);
    if (dmg != 0) {
        PlayEffect(kHitFx);
        DamageNumber::Show(Owner(), dmg);
        if (const DataManager* data = DataManager::instance)
            if (SoundManager* sound = data->soundManager.Get())
                sound->PlaySound(EffectClip::EnemyHit, kHitVolume);
    }
    if (hp_ <= 0)
        DeadEnemy();
}

void EnemyBase::DeadEnemy() {
    if (isDeath)
        return;
    isDeath = true;
    PlayEffect(kDeathFx);
    // Only the death burst shows in the half second before the enemy leaves the board.
    ShowBody(false);
    isHit = false;
    target.Reset();
    if (EnemyManager* em = EnemyManager::instance)
        em->CheckEnemy(em->CheckEnemy() - 1);
    StartRoutine(kReturnPoolDelay, ReturnPoolDelay());
}

void EnemyBase::SpeedDown(float downPer, bool sl) {
    StopRoutine(kSlowSpeed);
    if (isSlow != sl) {
        isSlow = sl;
        if (sl)
            PlayEffect(kSlowFx);
        else
            StopEffect(kSlowFx);
        UpdateTint();
    }
    // The walking share follows the latest slow hit; the end of the slow restores it.
    speedPer = sl ? std::clamp(1 - downPer / 100, 0.0f, 1.0f) : 1.0f;
    if (isSlow && Owner().ActiveInHierarchy())
        StartRoutine(kSlowSpeed, SlowSpeed());
}

void EnemyBase::GetPoison(float damage, bool po) {
    if (po) {
        // The tick damage is only ever raised; a new hit refills the ticks but keeps their rhythm.
        if (damage > poisonDamage)
            poisonDamage = damage;
        poisonCount = kPoisonTicks;
        if (!isPoison && Owner().ActiveInHierarchy())
            StartRoutine(kPoisonDamage, PoisonDamage());
    }
    isPoison = po;
    if (po)
        PlayEffect(kPoisonFx);
    else
        StopEffect(kPoisonFx);
    UpdateTint();
}

void EnemyBase::FirstMove(int idx, float hp, float speed, EnemyCreater* c) {
    target.Reset();
    givenUp.Reset();
    foughtSeconds = 0;
    creater = c;
    myIndex = idx;
    maxHp = hp;
    hp_ = hp;
    startSpeed = speed;
    pointNum = 0;
    isGoal = false;
    isHit = true;
    speedPer = 1;
    isDeath = false;
    // A reused enemy starts clean: its last life's slow and poison end here, so a new poison
    // hit starts its ticks and the old tick damage does not carry over.
    StopRoutine(kSlowSpeed);
    StopRoutine(kPoisonDamage);
    isSlow = false;
    isPoison = false;
    poisonCount = 0;
    poisonDamage = 0;
    StopEffect(kSlowFx);
    StopEffect(kPoisonFx);
    UpdateTint();
    ShowBody(true);
    TakeDamage(0);
}

void EnemyBase::ShowType(EnemyType type) {
    if (Sprite* s = picture.Get())
        s->spriteName = "Enemy_" + ToString(type);
}

void EnemyBase::ShowBody(bool show) {
    if (Sprite* s = picture.Get())
        s->SetEnabled(show);
    if (ProgressBar* bar = hpBar.Get())
        bar->SetEnabled(show);
}

void EnemyBase::UpdateTint() {
    Sprite* s = picture.Get();
    if (!s)
        return;
    s->color = isSlow && isPoison ? kBothTint
               : isSlow           ? kSlowTint
               : isPoison         ? kPoisonTint
                                  : Color::White();
}

void EnemyBase::OnUpdate() {
    if (target || isGoal)
        return;
    const EnemyCreater* c = creater.Get();
    if (!c || c->enemyRoute.empty())
        return;
    const std::vector<Vector3>& route = c->enemyRoute;
    const Vector3 p = route[static_cast<size_t>(pointNum)];
    GameObject& o = Owner();
    Vector3 pos = o.Position();
    const Vector3 toPoint = p - pos;
    const float length = toPoint.Length();
    if (length > 0) {
        pos += toPoint * (startSpeed * speedPer * GetTime().DeltaTime() / length);
        o.SetPosition(pos);
    }
    if (Distance(pos, p) <= nextDis) {
        if (pointNum < static_cast<int>(route.size()) - 1)
            ++pointNum;
        else
            isGoal = true;
    }
}

void EnemyBase::OnTriggerStay(Collider2D& other) {
    // A dead enemy stays on the board for half a second; it starts no new fight meanwhile.
    if (target || isDeath)
        return;
    GameObject& o = other.Owner();
    for (const std::string& tag : attackTag) {
        if (o.Tag() != tag)
            continue;
        BaseTower* bt = o.GetComponent<BaseTower>();
        if (bt && !bt->dontTouch && bt != givenUp.Get() &&
            (bt->isHome || foughtSeconds < kMostFightSeconds) && Owner().ActiveInHierarchy()) {
            StartRoutine(kContinueAttack, ContinueAttack(bt));
            return;
        }
    }
}

void EnemyBase::OnTriggerExit(Collider2D& other) {
    if (BaseTower* t = target.Get(); t && &t->Owner() == &other.Owner())
        target.Reset();
}

Routine EnemyBase::ContinueAttack(Ref<BaseTower> t) {
    target = t;
    float lowest = t->towerHP;
    float sinceLowest = 0; // seconds of fighting since the target's health last fell to a new low
    // Each step acts on the current target, which a leaving body or a death may have cleared.
    while (target && target->towerHP > 0) {
        target->ChangeHealth(-kAttackDamage);
        co_await Wait(kAttackSeconds);
        foughtSeconds += kAttackSeconds;
        if (!target)
            break;
        if (!target->isHome && foughtSeconds >= kMostFightSeconds)
            break;
        if (target->towerHP < lowest) {
            lowest = target->towerHP;
            sinceLowest = 0;
        } else if ((sinceLowest += kAttackSeconds) >= kGiveUpSeconds && !target->isHome) {
            // Never the home: it is the end of the route, so an enemy that gave it up (the
            // home healed by its upgrades) would stand there and the wave would never end.
            givenUp = target;
            break;
        }
    }
    target.Reset();
}

Routine EnemyBase::SlowSpeed() {
    co_await Wait(kSlowSeconds);
    SpeedDown(1, false);
}

Routine EnemyBase::PoisonDamage() {
    while (poisonCount > 0) {
        --poisonCount;
        TakeDamage(poisonDamage);
        co_await Wait(kPoisonTickSeconds);
    }
    GetPoison(0, false);
}

Routine EnemyBase::ReturnPoolDelay() {
    co_await Wait(kReturnPoolSeconds);
    PoolManager::ReturnEnemy(this);
}

void EnemyBase::PlayEffect(int entry) {
    if (ParticleEffect* fx = effectArr[static_cast<size_t>(entry)].Get())
        fx->Play();
}

void EnemyBase::StopEffect(int entry) {
    if (ParticleEffect* fx = effectArr[static_cast<size_t>(entry)].Get()) {
        fx->Stop();
        fx->Clear();
    }
}

void EnemyBase::DumpState(DumpWriter& out) const {
    out.Set("myIndex", myIndex);
    out.Set("hp_", hp_);
    out.Set("maxHp", maxHp);
    out.Set("pointNum", pointNum);
    out.Set("isSlow", isSlow);
    out.Set("isPoison", isPoison);
    out.Set("poisonCount", poisonCount);
    out.Set("poisonDamage", poisonDamage);
    out.Set("speedPer", speedPer);
    out.Set("startSpeed", startSpeed);
    out.Set("isDeath", isDeath);
    out.Set("isGoal", isGoal);
    out.Set("isHit", isHit);
    out.Set("foughtSeconds", foughtSeconds);
    if (const BaseTower* t = target.Get())
        out.Set("target", t->Owner().Path());
    else
        out.Set("target", nullptr);
}

} // namespace mk
