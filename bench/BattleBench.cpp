// The enemy side of a battle, headless.
// - One logic frame of a crowded battle: 200 enemies walking a long route, a quarter of them
//   fighting towers beside it, the pools full (400 parked towers of the real templates and the
//   parked enemies), and a wave's spawning routine running. Aim: at most 0.3 ms a frame.
// - Ten waves of the last stage of chapter 3 (its text from the resources folder), 1/60-second
//   frames as the headless run makes them, nobody playing: a countdown of 15 s before each
//   wave and every enemy that reaches the target is killed there, as a defence would. Reported
//   as game seconds per wall second. Aim: at least 2000x.
// - A crowd of 100, 200, 400 or 800 enemies that cannot die packed on the corridor, the towers
//   beside its middle holding out, nothing spawning: the mean frame, and its cost per enemy
//   (`per_enemy`, seconds). Aims: 400 at most 0.3 ms a frame, 800 at most 0.6 ms (linear).
#include "battle/EnemyAlgorithm.h"
#include "battle/EnemyBase.h"
#include "battle/EnemyCreater.h"
#include "battle/EnemyManager.h"
#include "battle/GameController.h"
#include "battle/GridCell.h"
#include "battle/PoolManager.h"
#include "data/DataManager.h"
#include "data/SceneDataTables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/MemoryPrefsStore.h"
#include "scenes/EnemyTemplate.h"
#include "scenes/TowerTemplates.h"
#include "towers/BaseTower.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using mk::CellCentre;
using mk::GameObject;
using mk::GridCell;

constexpr float kFrame = 1.0f / 60;
// A corridor winding up a board of 9 x 15 cells: open rows joined by a gap at alternate ends.
constexpr int kWidth = 9;
constexpr int kHeight = 15;

bool IsWall(int x, int y) {
    if (y % 2 == 0)
        return false;
    const bool gapRight = (y / 2) % 2 == 0;
    return gapRight ? x != kWidth - 1 : x != 0;
}

// The battle's enemy side on that board: data object, route-answering controller, grid,
// scheduler with two spawn points at the bottom left, pools of the real templates.
class EnemySide {
public:
    EnemySide() {
        mk::Log::SetConsole(false);
        engine.GetResources().SetRoot(std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources");
        mk::RegisterTowerTemplates(
            engine.Templates(),
            mk::TowerCatalogue::Read(engine.GetResources().Load(mk::TowerCatalogue::kResourcePath))
                .value);
        mk::RegisterEnemyTemplate(engine.Templates());

        GameObject* dataObject = engine.CreateObject("Data");
        dataObject->SetActive(false);
        data = dataObject->AddComponent<mk::DataManager>(store);
        data->deckTowerNumDic[0] = {0, 1, 2, 3, 4, 5, 6, 7};

        GameObject* gcObject = engine.CreateObject("Controller");
        gcObject->SetActive(false);
        auto* controller = gcObject->AddComponent<mk::GameController>();
        algorithm = engine.CreateObject("Algorithm")->AddComponent<mk::EnemyAlgorithm>();
        controller->enemyAi = algorithm;

        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                if (!IsWall(x, y))
                    continue;
                GameObject* wall = engine.CreateObject("Wall");
                wall->SetTag("Wall");
                wall->SetPosition(CellCentre({x, y}));
                wall->AddComponent<mk::BoxCollider2D>()->size = {mk::kCellSize, mk::kCellSize};
            }
        }
        algorithm->bottomLeft = {0, 0};
        algorithm->topRight = {kWidth - 1, kHeight - 1};
        algorithm->targetPos = {kWidth - 1, kHeight - 1};
        engine.RunFrame(kFrame);
        algorithm->SetNodeArr();

        GameObject* holder = engine.CreateObject("EnemyHolder");
        GameObject* poolObject = engine.CreateObject("Pools");
        {
            mk::CreationBatch batch(engine.Tree());
            pools = mk::AttachPools(*poolObject, *holder);
        }
        manager = engine.CreateObject("Enemies")->AddComponent<mk::EnemyManager>();
        for (int i = 0; i < 2; ++i) {
            auto* c =
                engine.CreateObject("Spawn" + std::to_string(i))->AddComponent<mk::EnemyCreater>();
            c->chapterPosition.assign(3, GridCell{i, 0});
            manager->creater_.emplace_back(c);
            spawns.push_back(c);
        }
        manager->createrCountArr = {2, 2, 2};
    }

    std::vector<mk::EnemyBase*> Live() const {
        std::vector<mk::EnemyBase*> out;
        for (mk::EnemyCreater* s : spawns)
            for (GameObject* child : s->Owner().Children())
                if (child->ActiveInHierarchy())
                    if (auto* e = child->GetComponent<mk::EnemyBase>(); e && !e->isDeath)
                        out.push_back(e);
        return out;
    }

    mk::MemoryPrefsStore store;
    mk::Engine engine;
    mk::DataManager* data = nullptr;
    mk::EnemyAlgorithm* algorithm = nullptr;
    mk::PoolManager* pools = nullptr;
    mk::EnemyManager* manager = nullptr;
    std::vector<mk::EnemyCreater*> spawns;
};

// `count` enemies that cannot die spread along the route, slow enough never to reach its end.
void PlaceCrowd(EnemySide& side, int count) {
    const std::vector<mk::Vector3>& route = side.spawns[0]->enemyRoute;
    for (int i = 0; i < count; ++i) {
        mk::EnemyCreater* c = side.spawns[static_cast<size_t>(i % 2)];
        c->CreatorEnemy(1000 + i, 1e9f, 20);
    }
    std::vector<mk::EnemyBase*> crowd = side.Live();
    for (size_t i = 0; i < crowd.size(); ++i) {
        const size_t point = 1 + i * (route.size() - 2) / crowd.size();
        crowd[i]->Owner().SetPosition(route[point]);
        crowd[i]->pointNum = static_cast<int>(point);
    }
    // Towers that hold out, on two wall cells beside the middle of the corridor: the crowd
    // behind them walks up and fights, the crowd past them walks on.
    for (int x : {2, 6}) {
        GameObject* o = side.engine.CreateObject("Tower");
        o->SetTag("Attacker");
        o->SetPosition(CellCentre({x, 7}));
        auto* t = o->AddComponent<mk::BaseTower>();
        t->towerMaxHp = t->towerHP = 1e9f;
        o->AddComponent<mk::BoxCollider2D>()->size = {mk::kCellSize, mk::kCellSize};
    }
    for (int i = 0; i < 120; ++i)
        side.engine.RunFrame(kFrame); // contacts settle
}

int Fighting(const EnemySide& side) {
    int fighting = 0;
    for (const mk::EnemyBase* e : side.Live())
        fighting += e->target ? 1 : 0;
    return fighting;
}

// A wave whose spawning goes on through the whole run, one enemy every `every` seconds.
void StartTrickle(EnemySide& side, float every) {
    mk::WaveDataList wave;
    mk::EnemyData slowTrickle;
    slowTrickle.myCount = 1000;
    slowTrickle.startDelay = every;
    slowTrickle.hp = 1e9f;
    slowTrickle.speed = 20;
    wave.myWaveEnemys = {slowTrickle};
    side.data->waveDatatList = {wave};
    side.manager->SetStage();
    side.manager->CreateEnemy();
}

void CrowdedFrame(benchmark::State& state) {
    EnemySide side;
    StartTrickle(side, 5);
    PlaceCrowd(side, 200);

    for (auto _ : state)
        side.engine.RunFrame(kFrame);

    state.counters["enemies"] = static_cast<double>(side.Live().size());
    state.counters["fighting"] = Fighting(side);
    state.counters["parkedTowers"] = 400;
}
BENCHMARK(CrowdedFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void Crowd(benchmark::State& state) {
    EnemySide side;
    const int count = static_cast<int>(state.range(0));
    StartTrickle(side, 1e6f); // a wave under way whose next enemy never comes
    PlaceCrowd(side, count);
    for (auto _ : state)
        side.engine.RunFrame(kFrame);

    size_t contacts = 0;
    for (const mk::EnemyBase* e : side.Live())
        if (const auto* body = e->Owner().GetComponent<mk::Collider2D>())
            contacts += body->Contacts().size();
    state.counters["enemies"] = static_cast<double>(side.Live().size());
    state.counters["fighting"] = Fighting(side);
    state.counters["contacts"] = static_cast<double>(contacts);
    state.counters["per_enemy"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Crowd)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void TenWaves(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto side = std::make_unique<EnemySide>();
        side->data->selectChapter = 2;
        if (!side->data->InitWaveData(9) || side->data->waveDatatList.size() != 10) {
            state.SkipWithError("StageMode/3/Stage_10 did not load ten waves");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double gameStart = side->engine.GetTime().GameTime();
        side->manager->SetStage();
        int counted = -1;
        double countdownEnds = 0;
        while (side->manager->waveCnt < 10) {
            // The countdown before each wave.
            if (side->manager->waveCnt != counted) {
                counted = side->manager->waveCnt;
                countdownEnds = side->engine.GetTime().GameTime() + 15;
            }
            if (counted >= 0 && countdownEnds > 0 &&
                side->engine.GetTime().GameTime() >= countdownEnds) {
                countdownEnds = 0;
                side->manager->CreateEnemy();
            }
            side->engine.RunFrame(kFrame);
            for (mk::EnemyBase* e : side->Live())
                if (e->isGoal)
                    e->TakeDamage(e->hp_);
        }
        gameSeconds += side->engine.GetTime().GameTime() - gameStart;
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        side.reset();
        state.ResumeTiming();
    }
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["usPerFrame"] = 1e6 * wallSeconds / (gameSeconds / kFrame);
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(TenWaves)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
