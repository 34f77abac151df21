// The data object's start-up load from a player's store that already holds every progress
// key (tower table, all progress lists, one stage text; aim: at most 5 ms), and loading the
// ten-wave last stage through the data object (aim: at most 50 µs). The texts come from the
// resources folder on disk, the progress from an SQLite store in a temporary folder.
#include "data/DataManager.h"
#include "data/SceneDataTables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/SqlitePrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

// A data object over a populated store: one start-up has created every key.
class PopulatedData {
public:
    PopulatedData() {
        mk::Log::SetConsole(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mk-databench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "mkdtemp failed\n";
            std::exit(1);
        }
        folder = pattern;
        const std::filesystem::path resources =
            std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources";
        engine.GetResources().SetRoot(resources);
        const mk::SceneDataResult tables =
            mk::SceneDataTables::Read(engine.GetResources().LoadText("SceneData"));
        if (!tables.Ok()) {
            std::cerr << tables.error << "\n";
            std::exit(1);
        }
        auto store = std::make_unique<mk::SqlitePrefsStore>(folder);
        data = engine.CreateObject("DataManager")->AddComponent<mk::DataManager>(std::move(store));
        data->ApplySceneData(tables.tables);
        engine.RunFrame(1.0f / 60); // start-up writes every progress key once
        if (data->StartUpFailed()) {
            std::cerr << data->StartUpError() << "\n";
            std::exit(1);
        }
    }
    ~PopulatedData() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    mk::Engine engine;
    mk::DataManager* data = nullptr;

private:
    std::filesystem::path folder;
};

void StartUpDataLoad(benchmark::State& state) {
    PopulatedData fixture;
    mk::DataManager& data = *fixture.data;
    for (auto _ : state) {
        data.LoadClearStage();
        const bool towers = data.InitTowerData();
        const bool waves = data.InitWaveData(0);
        benchmark::DoNotOptimize(towers && waves);
    }
    state.counters["towers"] = static_cast<double>(data.towerDataList.size());
}
BENCHMARK(StartUpDataLoad)->Unit(benchmark::kMicrosecond);

void InitWaveDataTenWaves(benchmark::State& state) {
    PopulatedData fixture;
    mk::DataManager& data = *fixture.data;
    data.selectChapter = 2;
    for (auto _ : state) {
        const bool loaded = data.InitWaveData(9); // StageMode/3/Stage_10
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["waves"] = static_cast<double>(data.waveDatatList.size());
}
BENCHMARK(InitWaveDataTenWaves)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
