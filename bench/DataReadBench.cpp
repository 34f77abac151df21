// Reading the game's data texts: the ten-wave last stage (aim: at most 50 µs) and the tower
// table, both from memory so only the readers are timed.
#include "data/SceneDataTables.h"
#include "data/StageWaveReader.h"
#include "data/TowerTableReader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Reads the whole file in binary mode, so the text holds the same bytes as the disk. A file that
// cannot be opened ends the whole program with status 1, so no benchmark goes on to time an empty
// text.
std::string Resource(const std::string& file) {
    std::ifstream in(std::string(MERGEKEEP_SOURCE_DIR) + "/resources/" + file, std::ios::binary);
    if (!in) {
        std::cerr << "missing resource " << file << "\n";
        std::exit(1);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReadTenWaveStage(benchmark::State& state) {
    const std::string text = Resource("StageMode/3/Stage_10.json");
    std::size_t waves = 0;
    for (auto _ : state) {
        const mk::StageWaveResult r =
            mk::StageWaveReader::ReadText(text, "StageMode/3/Stage_10", 9);
        // The result dies at the end of each pass, so its wave count is copied out for the counter
        // set after the loop.
        waves = r.waves.size();
        benchmark::DoNotOptimize(r.waves.data());
    }
    state.counters["waves"] = static_cast<double>(waves);
    // Total bytes over the run, from which the library reports a rate: 1000 passes over a
    // 2000-byte text count as 2,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadTenWaveStage)->Unit(benchmark::kMicrosecond);

void ReadTowerTable(benchmark::State& state) {
    const std::string text = Resource("TowerData.csv");
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the time covers freeing the rows as well as
        // parsing them.
        const mk::TowerTableResult r = mk::TowerTableReader::ReadText(text);
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(ReadTowerTable)->Unit(benchmark::kMicrosecond);

void ReadSceneTables(benchmark::State& state) {
    const std::string text = Resource("SceneData.json");
    for (auto _ : state) {
        const mk::SceneDataResult r = mk::SceneDataTables::Read(text);
        // Passing one table's pointer marks the result as used, so the compiler cannot drop it as
        // dead.
        benchmark::DoNotOptimize(r.tables.StageCount.data());
    }
}
BENCHMARK(ReadSceneTables)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
