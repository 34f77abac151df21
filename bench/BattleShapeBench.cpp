// One frame of a crowded battle: 400 pooled towers parked inactive (eight components each),
// 100 placed towers each running two routines, 200 enemies walking with triggers, and 200
// bullets made and destroyed per second; one fixed step a frame. The pooled count is the
// benchmark's argument, so /0 against /400 shows what a parked tower costs.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

// Every allocation of the program is counted, so a benchmark can report its own per frame.
namespace {
unsigned long long gAllocations = 0;
} // namespace

__attribute__((noinline)) void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace mk;

constexpr float kBoardSize = 2000;

// Flies straight on and goes after half a second of game time.
class Shot : public Component {
public:
    Vector2 velocity{0, 600};
    float life = 0.5f;
    void OnUpdate() override {
        float dt = GetTime().DeltaTime();
        Vector3 p = Owner().LocalPosition();
        Owner().SetLocalPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
        life -= dt;
        if (life <= 0)
            GetEngine().Destroy(&Owner());
    }
};

// A placed tower: fires a shot every half second and keeps a slower idle routine running,
// as the battle's towers do with their attack and their look-around.
class Gun : public Component {
public:
    float phase = 0;
    void OnStart() override {
        StartRoutine("Fire", Fire());
        StartRoutine("Idle", Idle());
    }
    Routine Fire() {
        co_await Wait(phase);
        for (;;) {
            GameObject* shot = GetEngine().CreateObject("Shot");
            shot->SetLocalPosition(Owner().Position());
            shot->AddComponent<CircleCollider2D>()->radius = 8;
            shot->AddComponent<Shot>();
            co_await Wait(0.5f);
        }
    }
    Routine Idle() {
        for (;;)
            co_await Wait(1);
    }
};

// Walks along the board every fixed step and counts what its trigger touches.
class Walk : public Component {
public:
    float dx = 3;
    int touches = 0;
    void OnFixedStep() override {
        Vector3 p = Owner().LocalPosition();
        p.x += dx;
        if (p.x > kBoardSize || p.x < 0)
            dx = -dx;
        Owner().SetLocalPosition(p);
    }
    void OnTriggerStay(Collider2D&) override { ++touches; }
};

// The hooks a tower's parts use; parked in the pool they must cost nothing.
class Part : public Component {
public:
    int frames = 0;
    void OnUpdate() override { ++frames; }
    void OnLateUpdate() override { ++frames; }
};

enum class Firing { Yes, No };

std::unique_ptr<Engine> BuildBattle(int pooled, Firing firing = Firing::Yes) {
    Log::SetConsole(false);
    auto engine = std::make_unique<Engine>();
    Random rng(7);
    auto at = [&] {
        return Vector3{static_cast<float>(rng.Range(0, static_cast<int>(kBoardSize))),
                       static_cast<float>(rng.Range(0, static_cast<int>(kBoardSize))), 0};
    };
    GameObject* pool = engine->CreateObject("Pool");
    for (int i = 0; i < pooled; ++i) {
        GameObject* tower = engine->CreateObject("Tower", pool);
        tower->SetActive(false);
        tower->AddComponent<BoxCollider2D>()->size = {100, 100};
        for (int k = 0; k < 7; ++k)
            tower->AddComponent<Part>();
    }
    GameObject* board = engine->CreateObject("Board");
    for (int i = 0; i < 100; ++i) {
        GameObject* tower = engine->CreateObject("Tower", board);
        tower->SetLocalPosition(at());
        tower->AddComponent<BoxCollider2D>()->size = {100, 100};
        tower->AddComponent<Gun>()->phase =
            firing == Firing::Yes ? static_cast<float>(i) * 0.005f : 1e9f;
        for (int k = 0; k < 6; ++k)
            tower->AddComponent<Part>();
    }
    for (int i = 0; i < 200; ++i) {
        GameObject* enemy = engine->CreateObject("Enemy", board);
        enemy->SetLocalPosition(at());
        auto* trigger = enemy->AddComponent<CircleCollider2D>();
        trigger->radius = 40;
        trigger->isTrigger = true;
        enemy->AddComponent<Walk>();
    }
    // Two seconds of battle so the shots reach their steady count.
    for (int i = 0; i < 100; ++i)
        engine->RunFrame(Time::fixedDeltaTime);
    return engine;
}

void BM_BattleFrame(benchmark::State& state) {
    auto engine = BuildBattle(static_cast<int>(state.range(0)));
    unsigned long long before = gAllocations;
    for (auto _ : state)
        engine->RunFrame(Time::fixedDeltaTime); // exactly one fixed step per frame
    state.counters["objects"] = static_cast<double>(engine->Tree().ObjectCount());
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(400)->Unit(benchmark::kMicrosecond);

// The same battle between shots: nothing is made or destroyed, so a frame should allocate
// nothing at all.
void BM_QuietBattleFrame(benchmark::State& state) {
    auto engine = BuildBattle(400, Firing::No);
    unsigned long long before = gAllocations;
    for (auto _ : state)
        engine->RunFrame(Time::fixedDeltaTime);
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QuietBattleFrame)->Unit(benchmark::kMicrosecond);

// A scene of N colliders unloaded at once (a third of them triggers, each touching a few):
// the time must grow with N, not with N squared.
void BM_UnloadColliders(benchmark::State& state) {
    Log::SetConsole(false);
    Engine engine;
    engine.Scenes().Register(0, "Crowd", [n = state.range(0)](Engine& e) {
        Random rng(3);
        // The board grows with the crowd, so each collider touches as many as before.
        int side = static_cast<int>(2000 * std::sqrt(static_cast<double>(n) / 600));
        for (int i = 0; i < n; ++i) {
            GameObject* o = e.CreateObject("Body");
            o->SetTag("Enemy");
            o->SetLocalPosition({static_cast<float>(rng.Range(0, side)),
                                 static_cast<float>(rng.Range(0, side)), 0});
            auto* c = o->AddComponent<CircleCollider2D>();
            c->radius = 40;
            c->isTrigger = i % 3 == 0;
        }
    });
    engine.Scenes().Register(1, "Empty", [](Engine&) {});
    for (auto _ : state) {
        state.PauseTiming();
        engine.Scenes().LoadNow(0);
        engine.RunFrame(Time::fixedDeltaTime);
        state.ResumeTiming();
        engine.Scenes().LoadNow(1);
    }
}
BENCHMARK(BM_UnloadColliders)->Arg(600)->Arg(2400)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
