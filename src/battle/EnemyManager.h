#pragma once

#include "data/EnemyData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"

#include <string_view>
#include <vector>

namespace mk {

class EnemyCreater;

// The wave scheduler of the battle: switches on the chapter's spawn points, walks the
// stage's waves in order, spawns each wave's enemies at the spawn points in turn with the
// stage's waits, and counts the wave's enemies not yet dead (CheckEnemy). When the count is
// 0 and the spawning routine has ended, whichever comes last, the next wave is set up; after
// the last wave the stage is cleared.
class EnemyManager : public Component,
                     public SingleInstance<EnemyManager, InstanceRule::NewestReplaces> {
public:
    static constexpr std::string_view kSpawnEnemey = "SpawnEnemey";
    // Extra wait each time every spawn point in the turn has received one more enemy, seconds.
    static constexpr float kRoundPause = 2;

    // Scene data.
    std::vector<int> createrCountArr;        // spawn points used, by chapter
    std::vector<Ref<EnemyCreater>> creater_; // every spawn point of the board, in order
    int enemyValue = 0;                      // enemy template index for the pool

    int createCount = 0; // the wave's enemies not yet dead, spawned or to come
    int waveCnt = -1;    // current wave, from 0; -1 before the first
    bool waveSet = false;
    std::vector<EnemyData> myEnemyData; // the groups of the current wave

    void OnCreate() override;
    void OnDestroy() override;

    void SetStage();
    void SetWave();
    void CreateEnemy();
    int CurrentWaveEnemy() const;
    int CheckEnemy() const { return createCount; }
    // Stores the count; at 0 or less asks for the next wave.
    void CheckEnemy(int value);
    int ReturnEnemyProperty() const { return enemyValue; }
    // Number of waves of the loaded stage; 0 without a data object.
    int WaveCount() const;
    bool IsSpawning() const;

    void DumpState(DumpWriter& out) const override;

private:
    Routine SpawnEnemey();
    // The active spawn points that have a route, in turn order.
    std::vector<EnemyCreater*> SpawnTurn() const;
    // How many spawn points the selected chapter uses; none without a data object.
    int ChapterCreaters() const;
};

} // namespace mk
