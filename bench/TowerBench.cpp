// One logic frame of a crowded battle: 100 placed towers of every kind, 400 more pooled
// (inactive), 200 enemies standing on the board and 200 bullets in flight.
#include "battle/EnemyBase.h"
#include "battle/GameController.h"
#include "battle/PoolManager.h"
#include "data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"
#include "platform/store/MemoryPrefsStore.h"
#include "scenes/EnemyTemplate.h"
#include "scenes/HandTemplates.h"
#include "scenes/TowerTemplates.h"
#include "towers/BaseBullet.h"
#include "towers/BaseTower.h"
#include "towers/TowerManager.h"

#include "data/BoardGeometry.h"
#include "data/TowerCatalogue.h"
#include "data/TowerTableReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace mk;

// A pool that does not build the battle's 400 towers itself: the benchmark parks its own.
class ParkingPool : public PoolManager {
public:
    void OnCreate() override { Claim(this); }
};

struct Battle {
    MemoryPrefsStore store;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    ~Battle() { engine.reset(); } // the engine goes before the store its data object uses
};

std::unique_ptr<Battle> BuildBattle(int placed = 100, int pooled = 400, int enemyCount = 200,
                                    int bulletCount = 200) {
    Log::SetConsole(false);
    auto battle = std::make_unique<Battle>();
    Engine& engine = *battle->engine;
    const std::filesystem::path resources =
        std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources";
    RegisterTowerTemplates(
        engine.Templates(),
        TowerCatalogue::ReadText(Resources::ReadFile(resources / "TowerCatalogue.txt").value_or(""))
            .value);
    RegisterEnemyTemplate(engine.Templates());
    const TowerTableResult table =
        TowerTableReader::Read(Resources::ReadFile(resources / "TowerData.csv"));

    GameObject* data = engine.CreateObject("DataManager");
    data->SetActive(false);
    data->AddComponent<DataManager>(battle->store)->towerLevelList.assign(12, 1);
    GameObject* controller = engine.CreateObject("GameController");
    controller->SetActive(false);
    controller->AddComponent<GameController>();
    engine.CreateObject("TowerManager")->AddComponent<TowerManager>();
    GameObject* pool = engine.CreateObject("Pools");
    pool->AddComponent<ParkingPool>();

    // 100 towers on a 10 x 10 board, every kind in turn.
    constexpr float kCell = kCellSize;
    int serial = 0;
    for (int i = 0; i < placed; ++i) {
        GameObject* slot = engine.CreateObject("Slot");
        slot->SetPosition({(i % 10) * kCell, (i / 10) * kCell, 0});
        AttachSlot(*slot, SlotKind::Board);
        const int number = i % kTowerTemplateCount;
        GameObject* o = engine.Instantiate(TowerTemplateName(number), slot);
        auto* t = o->GetComponent<BaseTower>();
        t->towerCount = serial++;
        t->TowerReset(i % 4);
        t->InitTower(table.rows[static_cast<size_t>(number)]);
    }
    for (int i = 0; i < pooled; ++i) {
        GameObject* o = engine.Instantiate(TowerTemplateName(i % kTowerTemplateCount), pool);
        o->GetComponent<BaseTower>()->towerCount = serial++;
        o->SetActive(false);
    }
    // 200 enemies that stand and do not fight, so the board stays as it is.
    Random rng(7);
    std::vector<EnemyBase*> enemies;
    for (int i = 0; i < enemyCount; ++i) {
        GameObject* o = engine.Instantiate(kEnemyTemplate, nullptr);
        o->SetPosition(
            {static_cast<float>(rng.Range(0, 1400)), static_cast<float>(rng.Range(0, 1400)), 0});
        auto* e = o->GetComponent<EnemyBase>();
        e->attackTag.clear();
        e->hp_ = e->maxHp = 1e9f;
        e->isHit = true;
        enemies.push_back(e);
    }
    // 200 slow bullets far from their enemies: in flight for the whole run.
    for (int i = 0; i < bulletCount && i < enemyCount; ++i) {
        GameObject* o = engine.Instantiate(kAttackBulletTemplate, nullptr);
        o->SetPosition({-3000.0f - static_cast<float>(i), 0, 0});
        auto* b = o->GetComponent<BaseBullet>();
        b->speed = 1;
        b->SetTarget(enemies[static_cast<size_t>(i)], 1);
    }
    engine.RunFrame(Time::fixedDeltaTime); // starts everything
    engine.RunFrame(Time::fixedDeltaTime);
    return battle;
}

void BM_TowerBattleFrame(benchmark::State& state) {
    auto battle = BuildBattle();
    for (auto _ : state)
        battle->engine->RunFrame(Time::fixedDeltaTime); // exactly one fixed step
    state.counters["towers"] = static_cast<double>(TowerManager::instance->towerList.size());
    int bullets = 0;
    for (Component* c : battle->engine->Tree().AllComponents())
        bullets += dynamic_cast<BaseBullet*>(c) && c->IsActiveAndEnabled() ? 1 : 0;
    state.counters["bullets"] = bullets;
}
BENCHMARK(BM_TowerBattleFrame)->Unit(benchmark::kMicrosecond);

// The same frame with parts left out, to see what each costs: placed towers, pooled towers,
// enemies, bullets.
void BM_TowerBattlePart(benchmark::State& state) {
    auto battle = BuildBattle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                              static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    for (auto _ : state)
        battle->engine->RunFrame(Time::fixedDeltaTime);
    state.counters["components"] =
        static_cast<double>(battle->engine->Tree().AllComponents().size());
}
BENCHMARK(BM_TowerBattlePart)
    ->Args({100, 0, 200, 200})
    ->Args({100, 400, 0, 0})
    ->Args({100, 0, 0, 0})
    ->Args({0, 0, 200, 200})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
