#include "battle/EnemyManager.h"

#include "battle/EnemyCreater.h"

#include <nlohmann/json.hpp>

namespace mk {

void EnemyManager::OnCreate() {
    Claim(this);
}

void EnemyManager::OnDestroy() {
    Release(this);
}

void EnemyManager::SetStage() {}

void EnemyManager::SetWave() {}

void EnemyManager::CreateEnemy() {}

int EnemyManager::CurrentWaveEnemy() const {
    int total = 0;
    for (const EnemyData& g : myEnemyData)
        total += g.myCount;
    return total;
}

void EnemyManager::CheckEnemy(int value) {
    createCount = value;
}

int EnemyManager::WaveCount() const {
    return 0;
}

bool EnemyManager::IsSpawning() const {
    return RunningRoutines(kSpawnEnemey) > 0;
}

Routine EnemyManager::SpawnEnemey() {
    co_return;
}

std::vector<EnemyCreater*> EnemyManager::SpawnTurn() const {
    return {};
}

void EnemyManager::DumpState(nlohmann::json& out) const {
    out["waveCnt"] = waveCnt;
    out["CheckEnemy"] = createCount;
    out["waveSet"] = waveSet;
}

} // namespace mk
