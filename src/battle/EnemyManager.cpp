#include "battle/EnemyManager.h"

#include "battle/EnemyBase.h"
#include "battle/EnemyCreater.h"
#include "battle/GameController.h"
#include "data/DataManager.h"
#include "data/GameEnums.h"
#include "data/UIManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"

#include <string>

namespace mk {

void EnemyManager::OnCreate() {
    Claim(this);
}

void EnemyManager::OnDestroy() {
    Release(this);
}

void EnemyManager::SetStage() {
    const int n = ChapterCreaters();
    for (int i = 0; i < static_cast<int>(creater_.size()); ++i) {
        EnemyCreater* c = creater_[static_cast<size_t>(i)].Get();
        if (i < n) {
            c->Owner().SetActive(true);
            c->SetEnemyRoute();
        } else {
            c->Owner().SetActive(false);
        }
    }
    waveCnt = -1;
    SetWave();
}

void EnemyManager::SetWave() {
    // Refused while a wave is being set up or spawned; the end of spawning asks again.
    if (waveSet)
        return;
    waveSet = true;
    ++waveCnt;
    if (waveCnt >= WaveCount()) {
        // waveSet stays true: the stage stays cleared.
        if (GameController* gc = GameController::instance)
            gc->ClearStage();
        return;
    }
    // WaveCount is 0 without a data object, so it is there.
    myEnemyData = DataManager::instance->ReturnStageData(waveCnt);
    if (GameController* gc = GameController::instance)
        gc->StartEnemyCreator();
    if (UIManager* ui = UIManager::instance)
        ui->SetLabel(UIState::Wave, std::to_string(waveCnt + 1) + "/" + std::to_string(WaveCount()),
                     true);
}

void EnemyManager::CreateEnemy() {
    StartRoutine(kSpawnEnemey, SpawnEnemey());
}

int EnemyManager::CurrentWaveEnemy() const {
    int total = 0;
    for (const EnemyData& g : myEnemyData)
        total += g.myCount;
    return total;
}

void EnemyManager::CheckEnemy(int value) {
    createCount = value;
    if (value <= 0)
        SetWave();
}

int EnemyManager::WaveCount() const {
    const DataManager* data = DataManager::instance;
    return data ? static_cast<int>(data->waveDatatList.size()) : 0;
}

int EnemyManager::ChapterCreaters() const {
    const DataManager* data = DataManager::instance;
    return data ? createrCountArr[static_cast<size_t>(data->selectChapter)] : 0;
}

bool EnemyManager::IsSpawning() const {
    return RunningRoutines(kSpawnEnemey) > 0;
}

std::vector<EnemyCreater*> EnemyManager::SpawnTurn() const {
    std::vector<EnemyCreater*> turn;
    const int n = ChapterCreaters();
    for (int i = 0; i < n && i < static_cast<int>(creater_.size()); ++i) {
        EnemyCreater* c = creater_[static_cast<size_t>(i)].Get();
        if (c && c->HasRoute())
            turn.push_back(c);
    }
    return turn;
}

Routine EnemyManager::SpawnEnemey() {
    // Spawn points without a route take no turn; what they cannot place is not counted.
    std::vector<Ref<EnemyCreater>> turn;
    for (EnemyCreater* c : SpawnTurn())
        turn.push_back(c);
    const int n = static_cast<int>(turn.size());
    int k = 0;
    CheckEnemy(n > 0 ? CurrentWaveEnemy() : 0);
    for (size_t gi = 0; n > 0 && gi < myEnemyData.size(); ++gi) {
        const EnemyData g = myEnemyData[gi];
        for (int i = 0; i < g.myCount; ++i) {
            if (g.startDelay > 0)
                co_await Wait(g.startDelay);
            EnemyBase* e = turn[static_cast<size_t>(k % n)]->CreatorEnemy(k, g.hp, g.speed);
            e->ShowType(g.myType);
            ++k;
            if (g.spawnInterval > 0)
                co_await Wait(g.spawnInterval);
            // Each time every spawn point has had one more enemy.
            if (k % n == 0)
                co_await Wait(kRoundPause);
        }
    }
    waveSet = false;
    // The wave may have died out during the last wait, or held no enemy: its request for the
    // next wave was refused then, so it is made now.
    if (createCount <= 0)
        SetWave();
}

void EnemyManager::DumpState(DumpWriter& out) const {
    out.Set("waveCnt", waveCnt);
    out.Set("waveCount", WaveCount());
    out.Set("CheckEnemy", createCount);
    out.Set("waveSet", waveSet);
    out.Set("spawning", IsSpawning());
}

} // namespace mk
