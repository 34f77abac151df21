#include "scenes/EnemyTemplate.h"

#include "battle/EnemyBase.h"
#include "battle/PoolManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplates.h"
#include "scenes/TowerTemplates.h"

#include <string>

namespace mk {

void RegisterEnemyTemplate(ObjectTemplates& templates) {
    templates.Register(std::string(kEnemyTemplate), [](Engine& engine, GameObject* parent) {
        GameObject* o = engine.CreateObject(kEnemyTemplate, parent);
        o->SetTag("Enemy");
        o->AddComponent<EnemyBase>();
        return o;
    });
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
