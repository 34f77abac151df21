/*
 * Looks at the running game after a frame and reports the first broken invariant, which ends the
 * soak. AfterFrame first notices a change of battle by comparing the current controller and battle
 * count with those kept from the last frame, then checks the stored progress at a battle's result
 * and end, and after that the elixir, the slots, the wave and the pools. The kept scene objects
 * and pool counts belong to one battle and are dropped when the controller changes. Comparing
 * progress is a static method that needs only the data object and a store.
 */
#include "app/SoakCheck.h"

#include "battle/EnemyBase.h"
#include "battle/EnemyManager.h"
#include "battle/GameController.h"
#include "data/DataManager.h"
#include "data/GameEnums.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/SecurePrefs.h"
#include "platform/store/SqlitePrefsStore.h"

#include <memory>
#include <ostream>
#include <vector>

namespace mk {

namespace {

// Adds the objects under `o` (itself included) whose names are pools' names.
void CountPooled(const GameObject& o, std::map<std::string, size_t>& sizes) {
    // Names not already in the map are passed over, so the caller chooses what is counted by
    // seeding it with zeros.
    if (auto it = sizes.find(o.Name()); it != sizes.end())
        ++it->second;
    for (const GameObject* child : o.Children())
        CountPooled(*child, sizes);
}

// The living enemies on the board: active, not dead, wherever under the board they walk (under
// their spawn point or in the holder). Found through the engine's list of tagged objects, so
// a frame does not walk the whole board; `found` is kept by the caller.
int CountLiving(const Engine& engine, const GameObject& board, std::vector<GameObject*>& found) {
    engine.FindWithTag("Enemy", found);
    int living = 0;
    for (const GameObject* o : found) {
        // The tag search is not limited to the board, so an object elsewhere, such as one parked
        // under /Pools, is dropped here.
        if (o->Name() != "Enemy" || !board.IsAncestorOf(*o))
            continue;
        const EnemyBase* enemy = o->GetComponent<EnemyBase>();
        if (enemy != nullptr && !enemy->isDeath)
            ++living;
    }
    return living;
}

std::string ListText(const std::vector<int>& list) {
    return "\"" + SecurePrefs::IntArrayText(list) + "\"";
}

// What differs between a list in memory and the one read back under `key`; empty when none.
std::string ListMismatch(const SecurePrefs& reader, const std::string& key,
                         const std::vector<int>& memory, bool firstStageOpened) {
    const std::optional<std::vector<int>> stored = reader.GetIntArray(key);
    if (!stored)
        return key + " does not read back (damaged) while memory holds " + ListText(memory);
    std::vector<int> expected = memory;
    // Only a stored Lock against an Open in memory is forgiven, and only in the first entry:
    // memory Open, Lock against stored Lock, Lock agrees, while stored Open against Lock in memory
    // is a mismatch.
    if (firstStageOpened && !expected.empty() && !stored->empty() &&
        expected[0] == static_cast<int>(StageState::Open) &&
        (*stored)[0] == static_cast<int>(StageState::Lock))
        expected[0] = (*stored)[0];
    if (*stored != expected)
        return key + " reads back " + ListText(*stored) + " while memory holds " + ListText(memory);
    return {};
}

template <typename T>
std::string ScalarMismatch(std::string_view key, T stored, T memory) {
    if (stored == memory)
        return {};
    return std::string(key) + " reads back " + std::to_string(stored) + " while the game reads " +
           std::to_string(memory);
}

} // namespace

std::string SoakCheck::ProgressMismatch(const DataManager& data, PrefsStore& stored) {
    const SecurePrefs reader(stored);
    std::string what = ListMismatch(reader, std::string(DataManager::kTowerLevelListKey),
                                    data.towerLevelList, false);
    // Each later check runs only while nothing differs, so the text names the first difference in
    // this order.
    if (what.empty())
        what = ListMismatch(reader, std::string(DataManager::kTowerCountListKey),
                            data.towerCountList, false);
    for (const auto& [deck, list] : data.deckTowerNumDic)
        if (what.empty())
            what = ListMismatch(reader, DataManager::DeckKey(deck), list, false);
    // Chapters count from 0 here, so the allowance for a stored Lock reaches the first chapter
    // alone.
    for (const auto& [chapter, list] : data.clearStageDic)
        if (what.empty())
            what = ListMismatch(reader, DataManager::ClearStageKey(chapter), list, chapter == 0);
    if (what.empty())
        what = ScalarMismatch(DataManager::kCoinKey, reader.GetFloat(DataManager::kCoinKey, 0),
                              data.Coin());
    if (what.empty())
        what = ScalarMismatch(DataManager::kDeckNumKey, reader.GetInt(DataManager::kDeckNumKey, 0),
                              data.DeckNum());
    if (what.empty())
        what = ScalarMismatch(DataManager::kBaseTowerLevelKey,
                              reader.GetInt(DataManager::kBaseTowerLevelKey, 1),
                              data.BaseTowerLevel());
    if (what.empty())
        what = ScalarMismatch(DataManager::kBestChapterKey,
                              reader.GetInt(DataManager::kBestChapterKey, 0), data.BestChapter());
    return what;
}

bool SoakCheck::CheckStoredProgress(Engine& engine, std::ostream& err) {
    const DataManager* data = DataManager::instance;
    // With no usable data there is nothing to compare, so the check passes and storeChecks does
    // not rise.
    if (data == nullptr || data->StartUpFailed())
        return true;
    // Declared outside the branch because `stored` points to it until the comparison is done.
    std::unique_ptr<SqlitePrefsStore> reopened;
    PrefsStore* stored = &data->Store();
    if (const auto* file = dynamic_cast<const SqlitePrefsStore*>(stored)) {
        // Read-only: the game holds the folder's one-writer lock.
        reopened = std::make_unique<SqlitePrefsStore>(file->FilePath().parent_path(),
                                                      SqlitePrefsStore::Access::ReadOnly);
        if (!reopened->IsOpen())
            return Fail(engine, err,
                        "the progress store does not open again: " + reopened->Problem());
        stored = reopened.get();
    }
    ++storeChecks;
    const std::string what = ProgressMismatch(*data, *stored);
    return what.empty() ? true : Fail(engine, err, "the stored progress: " + what);
}

// Returns false so that a check can end with it. The battle number is the one under way: with 2
// results reached it says battle 3.
bool SoakCheck::Fail(Engine& engine, std::ostream& err, const std::string& what) {
    err << "mergekeep: soak: frame " << engine.GetTime().FrameCount() << ", battle "
        << battlesPlayed + 1 << ": " << what << "\n";
    return false;
}

bool SoakCheck::AfterFrame(Engine& engine, long long battlesEnded, std::ostream& err) {
    ++frames;
    battlesPlayed = battlesEnded;
    GameObject* now = GameController::instance ? &GameController::instance->Owner() : nullptr;
    const bool battle = now != nullptr;
    // Counts from an earlier battle could make the new pools look shrunk, so they go with the old
    // controller. This also runs when a battle is left and no controller follows.
    if (controller.Get() != now) {
        poolSizes.clear();
        controller = now;
        for (KeptObject* kept : {&board, &cells, &spawns, &pools})
            kept->Reset();
    }
    // Worked out before battlesSeen moves on, so it is true only in the frame a result arrives, as
    // with 2 seen and 3 ended.
    const bool resultReached = battlesEnded > battlesSeen;
    battlesSeen = battlesEnded;
    // inBattle holds the last frame's answer until it is set below, so this is true only in the
    // first frame without a controller.
    if (inBattle && !battle) {
        for (std::string_view path :
             {ScenePaths::kBoard, ScenePaths::kPools, ScenePaths::kBoardCameraRoot})
            if (engine.Find(path) != nullptr)
                return Fail(engine, err, std::string(path) + " is alive after its battle");
    }
    if ((resultReached || (inBattle && !battle)) && !CheckStoredProgress(engine, err))
        return false;
    inBattle = battle;

    // The small margin lets float rounding pass: -0.00005 is accepted and -0.001 fails. Checked
    // outside battles too.
    if (const DataManager* data = DataManager::instance; data != nullptr && data->elixir < -1e-4f)
        return Fail(engine, err, "the elixir is below zero: " + std::to_string(data->elixir));
    if (!battle)
        return true;

    if (const GameObject* slots = cells.Get(engine)) {
        for (const GameObject* cell : slots->Children()) {
            int towers = 0;
            // Only active direct children count, so an inactive tower in the slot does not make a
            // second one.
            for (const GameObject* child : cell->Children())
                if (child->ActiveInHierarchy() &&
                    child->Name().starts_with(ScenePaths::kTowerPrefix))
                    ++towers;
            if (towers > 1)
                return Fail(engine, err,
                            cell->Path() + " holds " + std::to_string(towers) + " towers");
        }
    }
    const GameObject* spawnPoints = spawns.Get(engine);
    if (const EnemyManager* waves =
            spawnPoints ? spawnPoints->GetComponent<EnemyManager>() : nullptr) {
        // While spawning, 10 waiting with 4 living passes and 3 with 4 fails; once spawned, 6 with
        // 5 fails as well. With 0 waiting, a single living enemy fails the first test.
        const int waiting = waves->CheckEnemy();
        const bool spawning = waves->IsSpawning();
        const GameObject* onBoard = board.Get(engine);
        const int living = onBoard ? CountLiving(engine, *onBoard, tagged) : 0;
        // While a wave spawns its count runs ahead of the board; after, they agree.
        if (waiting < living || (!spawning && waiting > 0 && waiting != living))
            return Fail(engine, err,
                        "CheckEnemy is " + std::to_string(waiting) + " with " +
                            std::to_string(living) + " enemies living" +
                            (spawning ? " (spawning)" : ""));
    }
    if (const GameObject* parked = pools.Get(engine)) {
        // A pool's objects are parked under /Pools while idle and handed out elsewhere (a
        // tower to its slot); counted wherever they are, no pool may lose one. A pool whose
        // objects are all handed out is still counted. The count walks thousands of objects,
        // so it runs every kPoolCountFrames frames; a lost object stays lost and is found.
        std::map<std::string, size_t> sizes;
        for (const GameObject* o : parked->Children()) {
            sizes.emplace(o->Name(), 0);
            if (o->ActiveSelf())
                return Fail(engine, err, "a parked " + o->Name() + " is active in its pool");
        }
        // The test for active parked objects above runs every frame; whatever follows this line
        // runs only when `frames` is a multiple of kPoolCountFrames.
        if (frames % kPoolCountFrames != 0)
            return true;
        // Leaves names already present alone and adds those with nothing parked now, so that
        // CountPooled counts them too.
        for (const auto& [name, before] : poolSizes)
            sizes.emplace(name, 0);
        for (std::string_view root : {ScenePaths::kPools, ScenePaths::kBoard, ScenePaths::kUi})
            if (GameObject* o = engine.Find(root))
                CountPooled(*o, sizes);
        // Compared with the last count: 40 then 41 passes and makes 41 the new floor, 40 then 39
        // fails. The first count after a change of controller has nothing to compare with.
        for (const auto& [name, before] : poolSizes) {
            auto it = sizes.find(name);
            const size_t now = it == sizes.end() ? 0 : it->second;
            if (now < before)
                return Fail(engine, err,
                            "the pool of " + name + " shrank from " + std::to_string(before) +
                                " to " + std::to_string(now));
        }
        poolSizes = std::move(sizes);
    }
    return true;
}

} // namespace mk
