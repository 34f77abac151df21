// The stored progress lists on any text: the data object's start-up reads whatever the store
// holds without crashing, every list it keeps is inside its range, and the int array text
// reads back what it wrote.
//
// The input is cut at line feeds into the stored texts of the eight progress lists, in the
// order of kKeys below; a missing line leaves that key absent.

#include "FuzzCheck.h"

#include "data/DataManager.h"
#include "data/SceneDataTables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/SecurePrefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kTowers = 12;
constexpr const char* kKeys[] = {"TowerLevelList",      "TowerCountList",     "DeckTowerNum0",
                                 "DeckTowerNum1",       "DeckTowerNum2",      "ClearStage_Chapter0",
                                 "ClearStage_Chapter1", "ClearStage_Chapter2"};

mk::SceneDataTables Tables() {
    mk::SceneDataTables t;
    t.StageCount = {10, 10, 10};
    t.cameraMaxSize = {1000, 1250, 1500};
    t.mapSize = {{8, 12}, {10, 14}, {12, 16}};
    t.needTowerCount = {1, 2, 3, 5, 8};
    t.towerBottomName = {"Stand", "Wall", "Plinth"};
    t.baseTowerData.hp = 30;
    return t;
}

std::filesystem::path& Root() {
    static std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("mk-fuzz-lists-" + std::to_string(::getpid()));
    return root;
}

// One engine for the whole run, over a resources folder holding a tower table and a tower
// catalogue of kTowers towers; the folder goes when the run ends.
mk::Engine& TheEngine() {
    static mk::Engine* engine = [] {
        mk::Log::SetConsole(false);
        const std::filesystem::path& root = Root();
        std::filesystem::create_directories(root);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(Root(), error);
        });
        std::ofstream table(root / "TowerData.csv");
        std::ofstream catalogue(root / "TowerCatalogue.txt");
        for (int k = 0; k < kTowers; ++k) {
            table << k << ",0,4,12,3,1.5,350,1\n";
            catalogue << "Heal | - | Healer | Heals towers around\n";
        }
        auto* made = new mk::Engine();
        made->GetResources().SetRoot(root);
        return made;
    }();
    return *engine;
}

void CheckRange(const std::vector<int>& list, int lowest, int highest) {
    for (int value : list) {
        MK_FUZZ_CHECK(value >= lowest && value <= highest);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    mk::MemoryPrefsStore store;
    for (const char* key : kKeys) {
        if (text.empty()) {
            break;
        }
        const std::size_t end = text.find('\n');
        const std::string_view stored = text.substr(0, end);
        store.SetString(key, stored);
        // The array text reads back exactly what it wrote.
        if (const auto parsed = mk::SecurePrefs::ParseIntArray(stored)) {
            MK_FUZZ_CHECK(mk::SecurePrefs::ParseIntArray(mk::SecurePrefs::IntArrayText(*parsed)) ==
                          parsed);
        }
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }

    mk::Log::ClearRecord();
    mk::Engine& engine = TheEngine();
    mk::GameObject* object = engine.CreateObject("DataManager");
    auto* dm = object->AddComponent<mk::DataManager>(store);
    dm->ApplySceneData(Tables());
    dm->LoadClearStage();
    MK_FUZZ_CHECK(dm->InitTowerData());

    constexpr int most = std::numeric_limits<int>::max();
    MK_FUZZ_CHECK(dm->towerLevelList.size() >= static_cast<std::size_t>(kTowers));
    MK_FUZZ_CHECK(dm->towerCountList.size() >= static_cast<std::size_t>(kTowers));
    CheckRange(dm->towerLevelList, 0, most);
    CheckRange(dm->towerCountList, 0, most);
    for (int deck = 0; deck < mk::DataManager::kDeckCount; ++deck) {
        MK_FUZZ_CHECK(dm->deckTowerNumDic[deck].size() >= 8u);
        CheckRange(dm->deckTowerNumDic[deck], 0, kTowers - 1);
    }
    for (int chapter = 0; chapter < mk::DataManager::kChapterCount; ++chapter) {
        MK_FUZZ_CHECK(dm->clearStageDic[chapter].size() >= 10u);
        CheckRange(dm->clearStageDic[chapter], 0, 2);
    }
    // Progress changes on whatever was loaded stay in range too.
    for (int tower = 0; tower < kTowers; ++tower) {
        dm->GetTower(tower);
        dm->UpgradeTower(tower);
    }
    CheckRange(dm->towerLevelList, 0, most);
    CheckRange(dm->towerCountList, 0, most);

    engine.Destroy(object);
    engine.RunFrame(0);
    return 0;
}
