// One frame of a busy battle-sized scene: 2000 active objects, 500 routines waiting and
// 600 colliders of which 200 are triggers that move every fixed step.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace mk;

class Walker : public Component {
public:
    float speed = 30;
    void OnUpdate() override {
        Vector3 p = Owner().LocalPosition();
        p.x += speed * GetTime().DeltaTime();
        if (p.x > 2000)
            p.x = 0;
        Owner().SetLocalPosition(p);
    }
};

// Moves its trigger a little every fixed step, like an enemy walking past towers.
class Mover : public Component {
public:
    float dx = 3;
    void OnFixedStep() override {
        Vector3 p = Owner().LocalPosition();
        p.x += dx;
        if (p.x > 2000 || p.x < 0)
            dx = -dx;
        Owner().SetLocalPosition(p);
    }
};

class Waiter : public Component {
public:
    Routine Long() {
        for (;;)
            co_await Wait(1000);
    }
};

class ContactSink : public Component {
public:
    int stays = 0;
    void OnTriggerStay(Collider2D&) override { ++stays; }
};

// A pool's worth of objects kept inactive until used, as the battle's tower pools are.
class Idle : public Component {};

std::unique_ptr<Engine> BuildScene(int pooled = 0) {
    Log::SetConsole(false);
    auto engine = std::make_unique<Engine>();
    Random rng(1);
    auto at = [&] {
        return Vector3{static_cast<float>(rng.Range(0, 2000)),
                       static_cast<float>(rng.Range(0, 2000)), 0};
    };
    GameObject* root = engine->CreateObject("Board");
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = engine->CreateObject("Piece", root);
        o->SetLocalPosition(at());
        if (i < 1400)
            o->AddComponent<Walker>();
        if (i < 500) {
            auto* w = o->AddComponent<Waiter>();
            w->StartRoutine("long", w->Long());
        }
        if (i >= 1400) { // 600 colliders: 400 bodies, 200 moving triggers
            int k = i - 1400;
            if (k < 200) {
                auto* c = o->AddComponent<CircleCollider2D>();
                c->radius = 40;
                c->isTrigger = true;
                o->AddComponent<Mover>();
                o->AddComponent<ContactSink>();
            } else {
                auto* b = o->AddComponent<BoxCollider2D>();
                b->size = {100, 100};
            }
        }
    }
    GameObject* pool = engine->CreateObject("Pool");
    for (int i = 0; i < pooled; ++i) {
        GameObject* o = engine->CreateObject("Pooled", pool);
        o->SetActive(false);
        for (int k = 0; k < 8; ++k)
            o->AddComponent<Idle>();
    }
    engine->RunFrame(1.0f / 60); // starts everything
    return engine;
}

void BM_Frame(benchmark::State& state) {
    auto engine = BuildScene();
    for (auto _ : state)
        engine->RunFrame(Time::fixedDeltaTime); // exactly one fixed step per frame
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The same frame with 400 pooled objects of eight components each waiting, inactive, for
// their first activation: waiting to start must cost next to nothing.
void BM_FrameWithPools(benchmark::State& state) {
    auto engine = BuildScene(400);
    for (auto _ : state)
        engine->RunFrame(Time::fixedDeltaTime);
}
BENCHMARK(BM_FrameWithPools)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    auto engine = BuildScene();
    std::vector<Mover*> movers;
    for (Component* c : engine->Tree().AllComponents())
        if (auto* m = dynamic_cast<Mover*>(c))
            movers.push_back(m);
    for (auto _ : state) {
        for (Mover* m : movers)
            m->OnFixedStep();
        engine->Physics().TriggerStep();
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
