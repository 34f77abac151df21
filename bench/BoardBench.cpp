// A board's start-up as the battle does it: the route grid of an N x N board whose every other
// row is a row of wall bodies (as a board's slots are), and the route along a road that winds
// through all of it. The argument is N; /50, /100 and /200 should grow with the cells (4x, 16x),
// not with their square.
#include "battle/EnemyAlgorithm.h"
#include "battle/GridCell.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace mk;

// Rows 1, 3, 5, ... below the top one are walls but for one gap, at the right end and the left
// end in turn, so the one road from the bottom-left corner to the top row winds through all.
std::unique_ptr<Engine> WindingBoard(int n, EnemyAlgorithm*& algorithm) {
    Log::SetConsole(false);
    auto engine = std::make_unique<Engine>();
    GameObject* cells = engine->CreateObject("Cells");
    for (int y = 1; y < n - 1; y += 2) {
        const int gap = (y / 2) % 2 == 0 ? n - 1 : 0;
        for (int x = 0; x < n; ++x) {
            if (x == gap)
                continue;
            GameObject* wall = engine->CreateObject("Wall", cells);
            wall->SetTag("Wall");
            wall->SetPosition(CellCentre({x, y}));
            wall->AddComponent<BoxCollider2D>()->size = {40, 40};
        }
    }
    algorithm = engine->CreateObject("Algorithm")->AddComponent<EnemyAlgorithm>();
    algorithm->bottomLeft = {0, 0};
    algorithm->topRight = {n - 1, n - 1};
    algorithm->targetPos = {0, n - 1};
    engine->RunFrame(1.0f / 60);
    return engine;
}

void BM_BoardGrid(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EnemyAlgorithm* algorithm = nullptr;
    auto engine = WindingBoard(n, algorithm);
    for (auto _ : state) {
        algorithm->SetNodeArr();
        benchmark::DoNotOptimize(algorithm->NodeArray.data());
    }
    state.counters["cells"] = static_cast<double>(n) * n;
}
BENCHMARK(BM_BoardGrid)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_BoardRoute(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EnemyAlgorithm* algorithm = nullptr;
    auto engine = WindingBoard(n, algorithm);
    algorithm->SetNodeArr();
    size_t length = 0;
    for (auto _ : state)
        length = algorithm->PathFinding({0, 0}).size();
    state.counters["route"] = static_cast<double>(length);
}
BENCHMARK(BM_BoardRoute)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
