#include "scenes/EnemyTemplate.h"

#include "battle/EnemyBase.h"
#include "battle/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "scenes/TemplateParts.h"
#include "scenes/TowerTemplates.h"

#include <string>

namespace mk {

namespace {

// World units; a board cell is kCellSize wide.
constexpr float kPictureSize = 104;
// A route point counts as reached this close. An enemy that overshoots a point swings back
// and forth across it, so this must be at least half the longest step of one frame: the
// fastest walk of the stages (325 units a second) at x2 speed over the longest frame (0.1 s)
// steps 65 units.
constexpr float kNextDis = 34;
// The trigger reaches the towers on the cells beside the route (their bodies start 68.8 from
// the route's line), not those a diagonal away.
constexpr float kReach = 80;
constexpr Vector2 kBarSize{96, 14};
constexpr float kBarHeight = 66;
// Drawn over the board, its slots and the placed towers, under the home (whose health label
// reaches into the cell where enemies stand at the end of their route) and the bullets.
constexpr int kDepth = 14;

GameObject* BuildEnemy(Engine& engine, GameObject* parent) {
    GameObject* o = engine.CreateObject(kEnemyTemplate, parent);
    if (parent)
        o->SetLayer(parent->Layer());
    o->SetTag("Enemy");
    auto* enemy = o->AddComponent<EnemyBase>();
    enemy->nextDis = kNextDis;
    enemy->attackTag = {"Attacker"};

    auto* body = o->AddComponent<CircleCollider2D>();
    body->isTrigger = true;
    body->radius = kReach;
    // It acts only on what carries one of its attack tags, so it never looks at other enemies.
    body->MeetOnly(enemy->attackTag);

    auto* picture = TemplateParts::Child(*o, "Picture")->AddComponent<Sprite>();
    picture->spriteName = "Enemy_Gray";
    picture->size = {kPictureSize, kPictureSize};
    picture->depth = kDepth;
    enemy->picture = picture;

    auto* bar = TemplateParts::Child(*o, "HpBar", {0, kBarHeight})->AddComponent<ProgressBar>();
    bar->size = kBarSize;
    bar->depth = kDepth + 1;
    bar->foregroundColor = Color::FromHex("E5484D");
    enemy->hpBar = bar;

    enemy->effectArr[EnemyBase::kHitFx] = TemplateParts::AddEffect(*o, "HitFx", 0.3f);
    enemy->effectArr[EnemyBase::kSlowFx] = TemplateParts::AddEffect(*o, "SlowFx", 0.6f);
    enemy->effectArr[EnemyBase::kPoisonFx] = TemplateParts::AddEffect(*o, "PoisonFx", 0.6f);
    enemy->effectArr[EnemyBase::kDeathFx] = TemplateParts::AddEffect(*o, "DeathFx", 0.5f);
    return o;
}

} // namespace

void RegisterEnemyTemplate(ObjectTemplates& templates) {
    templates.Register(std::string(kEnemyTemplate), BuildEnemy);
}

PoolManager* AttachPools(GameObject& pools, GameObject& enemyHolder) {
    auto* pm = pools.AddComponent<PoolManager>();
    for (int n = 0; n < kTowerTemplateCount; ++n)
        pm->initTower.push_back(TowerTemplateName(n));
    pm->initEnemy = {std::string(kEnemyTemplate)};
    pm->enemyTF = &enemyHolder;
    return pm;
}

} // namespace mk
