#pragma once

#include "battle/GameController.h"
#include "data/DataManager.h"
#include "data/EnemyData.h"
#include "data/TowerData.h"
#include "data/WaveDataList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace mk::test {

// The ground every battle test stands on: a headless engine over a memory store, stepped with
// one fixed frame time, the log kept off the console (and its record cleared), and the
// battle's single instances made inert on inactive holders when a test needs them: registered
// as the instance, never started, so only what the test calls on them runs. The boards of
// the enemy, tower and hand tests and the battle controller's test build on it.
class BattleHarness : public ::testing::Test {
protected:
    explicit BattleHarness(float frameTime = 1.0f / 60) : frameTime(frameTime) {
        Log::SetConsole(false);
        Log::ClearRecord();
    }
    ~BattleHarness() override { Log::SetConsole(true); }

    // The data object over `store`, without its start-up (tables from resources, the lobby).
    DataManager& InertData(std::string_view name = "Data") {
        GameObject* holder = engine.CreateObject(name);
        holder->SetActive(false);
        return *holder->AddComponent<DataManager>(store);
    }
    // The battle controller: answers routes, resources and the home; its start-up and
    // countdown never run.
    GameController& InertController(std::string_view name = "Controller") {
        GameObject* holder = engine.CreateObject(name);
        holder->SetActive(false);
        return *holder->AddComponent<GameController>();
    }

    // A tower-table row with the numbers a test cares about.
    static TowerData Row(float hp, float power, float speed, int range = 300, int number = 0) {
        TowerData td;
        td.number = number;
        td.hp = hp;
        td.power = power;
        td.speed = speed;
        td.range = range;
        return td;
    }
    // One group of a wave: `count` enemies after `startDelay`, `spawnInterval` apart.
    static EnemyData Group(int count, float startDelay, float spawnInterval, float hp = 10,
                           float speed = 100) {
        EnemyData g;
        g.myCount = count;
        g.startDelay = startDelay;
        g.spawnInterval = spawnInterval;
        g.hp = hp;
        g.speed = speed;
        return g;
    }
    // The data object's stage: waves, each a list of groups.
    static void SetWaves(DataManager& data, const std::vector<std::vector<EnemyData>>& waves) {
        data.waveDatatList.clear();
        for (size_t w = 0; w < waves.size(); ++w) {
            WaveDataList list;
            list.waveIdx = static_cast<int>(w);
            list.myWaveEnemys = waves[w];
            data.waveDatatList.push_back(list);
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.RunFrame(frameTime);
    }
    // As many frames as make `seconds`, rounded to the nearest frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / frameTime + 0.5f)); }
    double Now() const { return engine.GetTime().GameTime(); }

    const float frameTime;
    // Declared before the engine, which goes first: the data object writes to the store
    // until its end.
    MemoryPrefsStore store;
    Engine engine;
};

} // namespace mk::test
