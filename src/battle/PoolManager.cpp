#include "battle/PoolManager.h"

#include "battle/EnemyBase.h"
#include "towers/BaseTower.h"

#include <nlohmann/json.hpp>

namespace mk {

void PoolManager::OnCreate() {
    Claim(this);
}

void PoolManager::OnDestroy() {
    Release(this);
}

BaseTower* PoolManager::GetObject(int getNum) {
    return instance ? instance->HandOutTower(getNum) : nullptr;
}

void PoolManager::ReturnObject(BaseTower* /*obj*/, int /*deckNum*/) {}

EnemyBase* PoolManager::GetEnemy(int getNum) {
    return instance ? instance->HandOutEnemy(getNum) : nullptr;
}

void PoolManager::ReturnEnemy(EnemyBase* /*obj*/) {}

void PoolManager::TowerInitialize(int /*initCount*/) {}

void PoolManager::EnemyInitialize(int /*initCnt*/) {}

BaseTower* PoolManager::CreateNewObject(int /*createNum*/, int /*deckNum*/) {
    return nullptr;
}

EnemyBase* PoolManager::CreateNewObject(int /*createNum*/, bool /*isBoss*/) {
    return nullptr;
}

BaseTower* PoolManager::HandOutTower(int /*getNum*/) {
    return nullptr;
}

EnemyBase* PoolManager::HandOutEnemy(int /*getNum*/) {
    return nullptr;
}

void PoolManager::DumpState(nlohmann::json& out) const {
    out["enemyObjectQueue"] = enemyObjectQueue.size();
}

} // namespace mk
