// Cost of single writes and reads of the saved-progress store on a real file.
// Goal: a single SqlitePrefsStore set at most 0.1 ms (median).

#include "platform/store/SecurePrefs.h"
#include "platform/store/SecurePrefsSettings.h"
#include "platform/store/SqlitePrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A store file in a fresh temporary folder, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mk-prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        store = std::make_unique<mk::SqlitePrefsStore>(folder);
    }
    ~TempStore() {
        store.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::filesystem::path folder;
    std::unique_ptr<mk::SqlitePrefsStore> store;
};

void BM_SqliteSetInt(benchmark::State& state) {
    TempStore temp;
    if (!temp.store->IsOpen()) {
        state.SkipWithError(temp.store->Problem().c_str());
        return;
    }
    int value = 0;
    for (auto _ : state)
        temp.store->SetInt("Coin", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteGetInt(benchmark::State& state) {
    TempStore temp;
    temp.store->SetInt("DeckNum", 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(temp.store->GetInt("DeckNum"));
}
BENCHMARK(BM_SqliteGetInt);

// One deck change as the game stores it: the array text and its verification entry.
void BM_SecurePrefsSetDeck(benchmark::State& state) {
    TempStore temp;
    mk::SecurePrefs prefs(*temp.store, [] { return 7; });
    prefs.SetSettings({"prefix_", "key-secret", "value-secret"});
    std::vector<int> deck = {0, 1, 2, 3, 4, 5, 6, 7};
    for (auto _ : state) {
        deck[3] = (deck[3] + 1) % 12;
        prefs.SetIntArray("DeckTowerNum0", deck);
    }
}
BENCHMARK(BM_SecurePrefsSetDeck);

} // namespace

BENCHMARK_MAIN();
