#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class BaseTower;
class Collider2D;
class EnemyCreater;
class ParticleEffect;
class ProgressBar;
class Sprite;

// One enemy on the board: walks its spawn point's route, stops to fight the towers it
// touches, takes damage, shows the slow and poison states, and dies at 0 health, lowering
// its wave's count and going back to the pool half a second later. A kill pays nothing.
class EnemyBase : public Component {
public:
    static constexpr std::string_view kContinueAttack = "ContinueAttack";
    static constexpr std::string_view kSlowSpeed = "SlowSpeed";
    static constexpr std::string_view kPoisonDamage = "PoisonDamage";
    static constexpr std::string_view kReturnPoolDelay = "ReturnPoolDelay";
    // Entries of effectArr.
    static constexpr int kHitFx = 0;
    static constexpr int kSlowFx = 1;
    static constexpr int kPoisonFx = 2;
    static constexpr int kDeathFx = 3;
    // Seconds of game time.
    static constexpr float kSlowSeconds = 5;
    static constexpr float kPoisonTickSeconds = 2;
    static constexpr int kPoisonTicks = 5;
    static constexpr float kAttackSeconds = 1;
    static constexpr float kReturnPoolSeconds = 0.5f;
    static constexpr float kAttackDamage = 1;
    // A fight that has not brought the target's health to a new low for this long is one the
    // enemy cannot win (a tower healed as fast as it is hit): the enemy gives it up and walks
    // on, so a battle always ends.
    static constexpr float kGiveUpSeconds = 60;
    // An enemy that has fought this long in one life (a stream of fresh towers put in its
    // way) fights only the home from then on and walks past the rest, so a wave always ends.
    static constexpr float kMostFightSeconds = 300;
    static constexpr float kHitVolume = 0.5f;

    int myIndex = 0;
    int poisonCount = 0;
    int pointNum = 0;
    float poisonDamage = 0;
    float maxHp = 0;
    bool isSlow = false;
    bool isPoison = false;
    bool isGoal = false;
    Ref<BaseTower> target;
    Ref<BaseTower> givenUp;  // the tower this life gave up on; it is walked past, not fought
    float foughtSeconds = 0; // seconds this life has spent fighting towers
    Ref<EnemyCreater> creater;
    float startSpeed = 0; // world units per second
    float speedPer = 1;   // share of startSpeed walked: 1, or less while slowed
    float nextDis = 0;    // template data: a route point counts as reached within this, world units
    bool isDeath = false;
    float hp_ = 0;
    std::vector<std::string> attackTag;           // template data
    Ref<ProgressBar> hpBar;                       // template data
    std::array<Ref<ParticleEffect>, 4> effectArr; // template data: hit, slow, poison, death
    bool isHit = false;
    // Template data: the body's picture. It shows the group's kind and is tinted while the
    // enemy is slowed or poisoned, so the player sees the state as long as it lasts.
    Ref<Sprite> picture;

    void TakeDamage(float dmg);
    void DeadEnemy();
    // Slow: `downPer` percent off the walking speed while `sl`; each slow hit restarts the
    // 5-second timer.
    void SpeedDown(float downPer, bool sl);
    void GetPoison(float damage, bool po);
    // The reset of a new life, as a spawn point gives it.
    void FirstMove(int idx, float hp, float speed, EnemyCreater* c);
    // The picture of the group's kind ("Enemy_Gray"); every kind is the same enemy.
    void ShowType(EnemyType type);

    void OnUpdate() override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
    void DumpState(DumpWriter& out) const override;

private:
    Routine ContinueAttack(Ref<BaseTower> t);
    Routine SlowSpeed();
    Routine PoisonDamage();
    Routine ReturnPoolDelay();
    void PlayEffect(int entry);
    void StopEffect(int entry);
    void UpdateTint();
    void ShowBody(bool show);
};

} // namespace mk
