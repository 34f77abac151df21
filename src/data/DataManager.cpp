/*
 * Loads the game's tables, keeps the player's progress and resources, and answers questions about
 * both. OnStart fills the lists from the store and then starts the routine that opens the lobby; a
 * failure on the way stops it before that. Tower gains, upgrades, deck changes and stage clears
 * run inside StoreAction, which commits their writes as one group and puts the lists in memory
 * back when the commit fails. The selected stage and the stage being played are kept apart,
 * because a clear moves the selection on while the next stage is still worked out from the one
 * played.
 */
#include "data/DataManager.h"

#include "data/StageWaveReader.h"
#include "data/TowerTableReader.h"
#include "data/UIManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/store/PrefsStore.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace mk {

namespace {

// Stage lists hold plain ints. The std::max in StageClear and the stored range from kLock to
// kClear both rely on these values rising from Lock through Open to Clear.
constexpr int kLock = static_cast<int>(StageState::Lock);
constexpr int kOpen = static_cast<int>(StageState::Open);
constexpr int kClear = static_cast<int>(StageState::Clear);

constexpr int kMostInt = std::numeric_limits<int>::max();

bool Inside(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// A stored text as an error line shows it: control bytes escaped (\x1b), and cut after 60
// bytes with the full length said, so a damaged entry cannot flood or garble the console.
// The backup keeps the text whole.
std::string Shown(std::string_view text) {
    constexpr std::size_t kMostShown = 60;
    constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kMostShown; ++i) {
        // Plain char may be signed. Without this cast a byte from 0x80 up could be negative, pass
        // the test for control bytes and index kHex wrongly. A newline comes out as \x0a.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += static_cast<char>(byte);
        }
    }
    if (text.size() > kMostShown) {
        shown += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return shown;
}

} // namespace

std::string DataManager::DeckKey(int deck) {
    return std::string(kDeckKeyPrefix) + std::to_string(deck);
}

std::string DataManager::ClearStageKey(int chapter) {
    return std::string(kClearStageKeyPrefix) + std::to_string(chapter);
}

std::string DataManager::StageStarKey(int chapter) {
    return std::string(kStageStarKeyPrefix) + std::to_string(chapter);
}

// Borrows the store: ownedStore stays empty, so the caller has to keep the store alive while this
// object uses it.
DataManager::DataManager(PrefsStore& store) : prefs(store) {}

// Takes the store over. Members are initialised in the order the class declares them, so
// ownedStore has to be declared before prefs, which is built from it.
DataManager::DataManager(std::unique_ptr<PrefsStore> store)
    : ownedStore(std::move(store)), prefs(*ownedStore) {}

// Has to run before OnStart: LoadClearStage sizes each chapter's lists by StageCount, and a
// chapter missing there counts as having no stages.
void DataManager::ApplySceneData(const SceneDataTables& tables) {
    StageCount = tables.StageCount;
    cameraMaxSize = tables.cameraMaxSize;
    mapSize = tables.mapSize;
    needTowerCount = tables.needTowerCount;
    pattern2_TowerNum = tables.pattern2_TowerNum;
    towerBottomName = tables.towerBottomName;
    baseTowerData = tables.baseTowerData;
    rewards = StageRewards::From(tables);
}

// --- Life ------------------------------------------------------------------------------------

void DataManager::OnCreate() {
    if (!Claim(this)) {
        Log::Debug("a second DataManager was made; the first one stays the data object");
        return;
    }
    Owner().KeepAcrossLoads();
}

void DataManager::OnStart() {
    // A second data object stays inert: it must not load the lobby a second time.
    if (instance != this || StartUpFailed()) {
        return;
    }
    // Checked before any list is loaded, because loading can write defaults and backups to the
    // store.
    if (Store().Fault().kind == StoreFault::Kind::InUse) {
        // The cause, with the lock file's path, is on the error log.
        StopStartUp("MergeKeep is already open on this data folder; close the other copy first");
        return;
    }
    {
        // The lists start-up completes with their defaults land in one commit.
        PrefsStore::WriteGroup group(Store());
        LoadClearStage();
        if (!InitTowerData()) {
            return;
        }
    }
    // Reached only when the tower table and the catalogue were read, so a failed start never goes
    // on to the lobby.
    StartRoutine("ChangeLobbyDelay", ChangeLobbyDelay());
}

void DataManager::OnDestroy() {
    Release(this);
}

void DataManager::StopStartUp(std::string message) {
    Log::Error("start-up stopped: " + message);
    GetEngine().ReportFatal("start-up stopped: " + message);
    // Only the first failure is kept here, though later ones are still logged and reported. The
    // move comes last because both calls above still read the message.
    if (startUpError.empty()) {
        startUpError = std::move(message);
    }
}

// --- Tables ----------------------------------------------------------------------------------

bool DataManager::InitTowerData() {
    // Everything built from the table is emptied first, so a failed read cannot leave lists from
    // an earlier run behind.
    towerDataList.clear();
    towerLevelList.clear();
    towerCountList.clear();
    deckTowerNumDic.clear();
    TowerTableResult table =
        TowerTableReader::Read(GetEngine().GetResources().Load(TowerTableReader::kResourcePath));
    if (!table.Ok()) {
        StopStartUp(table.error);
        return false;
    }
    towerDataList = std::move(table.rows);
    const int towers = static_cast<int>(towerDataList.size());
    if (!InitTowerCatalogue()) {
        // Dropped again so that a failure leaves both the rows and the catalogue empty, never one
        // without the other.
        towerDataList.clear();
        return false;
    }
    // A tower the store knows nothing about starts at level 1 with one piece.
    const auto one = [](int) { return 1; };
    const StoredRange level{0, kMostInt, "a level of at least 0"};
    const StoredRange pieces{0, kMostInt, "a piece count of at least 0"};
    towerLevelList = LoadList(kTowerLevelListKey, towers, one, level);
    towerCountList = LoadList(kTowerCountListKey, towers, one, pieces);
    const std::string towerNumber = "a tower number 0 to " + std::to_string(towers - 1);
    // towerNumber is a named local so that the pointer from c_str() stays valid for as long as
    // deckEntry is used. With 10 towers, entries 0 to 9 pass.
    const StoredRange deckEntry{0, towers - 1, towerNumber.c_str()};
    for (int k = 0; k < kDeckCount; ++k) {
        deckTowerNumDic[k] = LoadList(
            DeckKey(k), kDeckSlots, [](int i) { return i; }, deckEntry);
    }
    return true;
}

bool DataManager::InitTowerCatalogue() {
    towerCatalogue.clear();
    Loaded<std::vector<TowerEntry>> catalogue =
        TowerCatalogue::Read(GetEngine().GetResources().Load(TowerCatalogue::kResourcePath));
    if (!catalogue.Ok()) {
        StopStartUp(catalogue.error);
        return false;
    }
    // The builders take each tower number's kind from the catalogue: a row without an entry
    // could not be built.
    if (catalogue.value.size() < towerDataList.size()) {
        StopStartUp(std::string(TowerCatalogue::kResourcePath) + ": " +
                    std::to_string(catalogue.value.size()) + " towers, the tower table has " +
                    std::to_string(towerDataList.size()) + " rows: every row needs an entry");
        return false;
    }
    towerCatalogue = std::move(catalogue.value);
    return true;
}

bool DataManager::InitWaveData(int stage) {
    waveDatatList.clear();
    // A stage of -1 means the one already selected.
    if (stage != -1) {
        selectStage = stage;
    }
    // Noted apart from the selection, since StageClear changes selectStage while CheckNextStage
    // has to count on from the stage that was played.
    playingChapter = selectChapter;
    playingStage = selectStage;
    const std::string path = StageWaveReader::StagePath(selectChapter, selectStage);
    StageWaveResult result =
        StageWaveReader::Read(GetEngine().GetResources().Load(path), path, selectStage);
    // After a failure waveDatatList stays empty, so no wave may be asked for through
    // ReturnStageData.
    if (!result.Ok()) {
        Log::Error("stage without waves: " + result.error);
        return false;
    }
    waveDatatList = std::move(result.waves);
    return true;
}

// waveNum has to be from 0 to the number of loaded waves minus 1; it is not checked here. The
// reference holds only until the next InitWaveData, which clears the list.
const std::vector<EnemyData>& DataManager::ReturnStageData(int waveNum) const {
    return waveDatatList[static_cast<std::size_t>(waveNum)].myWaveEnemys;
}

// needTowerCount is indexed by the current level and holds the price of the next one. With 5
// entries, levels 0 to 4 can still rise and level 5 is the highest.
bool DataManager::IsTowerMaxLevel(int towerNum) const {
    return towerLevelList[static_cast<std::size_t>(towerNum)] >=
           static_cast<int>(needTowerCount.size());
}

int DataManager::ReturnNeedTowerCount(int towerNum) const {
    const int level = towerLevelList[static_cast<std::size_t>(towerNum)];
    // At the highest level there is no next price, and the 0 returned does not mean a free
    // upgrade. Callers have to ask IsTowerMaxLevel first, as UpgradeTower does.
    if (!Inside(level, needTowerCount.size())) {
        return 0;
    }
    return needTowerCount[static_cast<std::size_t>(level)];
}

int DataManager::ReturnTowerPatternNum(int num) const {
    const bool listed = std::find(pattern2_TowerNum.begin(), pattern2_TowerNum.end(), num) !=
                        pattern2_TowerNum.end();
    return listed ? 1 : 0;
}

std::string DataManager::ReturnTowerBottomName(int type) const {
    return towerBottomName[static_cast<std::size_t>(type)];
}

int DataManager::ReturnCameraMaxSize() const {
    return cameraMaxSize[static_cast<std::size_t>(selectChapter)];
}

// The map limits below follow selectChapter, not playingChapter, and the index has to lie inside
// mapSize.
const MapCells& DataManager::SelectedMap() const {
    return mapSize[static_cast<std::size_t>(selectChapter)];
}

// Integer division rounds towards zero, so an odd size loses its last column or row.
int DataManager::ReturnMapLeft() const {
    return -(SelectedMap().x / 2);
}

// One less than half, because cell 0 belongs to the right half: a width of 20 runs from -10 to 9,
// and 21 gives the same 20 columns.
int DataManager::ReturnMapRight() const {
    return SelectedMap().x / 2 - 1;
}

int DataManager::ReturnMapTop() const {
    return SelectedMap().y / 2 - 1;
}

int DataManager::ReturnMapBottom() const {
    return -(SelectedMap().y / 2);
}

// --- Progress --------------------------------------------------------------------------------

DataManager::StoredRange DataManager::AnyInt() {
    // No int lies outside this range, so the empty description never reaches an error text.
    return {std::numeric_limits<int>::min(), kMostInt, ""};
}

// Returns the list only when the entry has a known kind, parses and has every value in range.
// Otherwise it copies the raw text to a backup key, logs the reason and returns nothing, leaving
// the entry itself for LoadList to overwrite. With a range of 0 to 2, the list 0, 5 is refused
// because of entry 1.
std::optional<std::vector<int>> DataManager::ReadStoredList(std::string_view key,
                                                            const StoredRange& range) {
    PrefsStore& store = Store();
    std::optional<std::vector<int>> list;
    std::string fault;
    // LoadList has already found text under this key, so a failing HasKey does not mean that the
    // entry is absent.
    if (!store.HasKey(key)) {
        fault = "an entry of a kind this game does not know";
    } else if (!(list = prefs.GetIntArray(key))) {
        fault = "not whole numbers each followed by \"|\"";
    } else {
        for (std::size_t i = 0; i < list->size() && fault.empty(); ++i) {
            const int value = (*list)[i];
            if (value < range.lowest || value > range.highest) {
                fault = "entry " + std::to_string(i) + " (" + std::to_string(value) + ") is not " +
                        range.what;
            }
        }
        if (fault.empty()) {
            return list;
        }
    }
    const std::string text = store.EntryText(key).value_or("");
    std::string backup = std::string(key) + std::string(kDamagedSuffix);
    // Tries the plain suffix first, then the suffix with 2, 3 and so on until a name is free, so
    // an earlier backup is never overwritten.
    for (int n = 2; store.EntryText(backup); ++n) {
        backup = std::string(key) + std::string(kDamagedSuffix) + std::to_string(n);
    }
    // The copy has to be made before returning, because LoadList then stores the defaults under
    // the original key.
    store.SetString(backup, text);
    Log::Error("progress store: \"" + std::string(key) + "\" holds \"" + Shown(text) +
               "\", which is " + fault + "; kept under \"" + backup + "\", the defaults apply");
    return std::nullopt;
}

void DataManager::StoreList(std::string_view key, const std::vector<int>& list) {
    prefs.SetIntArray(key, list);
}

// Returns a list of at least maxNum entries. A stored list that is long enough comes back whole,
// even if longer, and nothing is written. A short one keeps its entries and is filled up, while a
// missing or refused one is built from fill alone; both are then stored.
template <typename Fill>
std::vector<int> DataManager::LoadList(std::string_view key, int maxNum, Fill fill,
                                       const StoredRange& range) {
    std::vector<int> list;
    // Any entry counts, also one of an unknown kind: it is kept aside, never overwritten.
    if (Store().EntryText(key)) {
        if (std::optional<std::vector<int>> stored = ReadStoredList(key, range)) {
            list = std::move(*stored);
            if (static_cast<int>(list.size()) >= maxNum) {
                return list;
            }
        }
    }
    for (int i = 0; static_cast<int>(list.size()) < maxNum; ++i) {
        list.push_back(fill(i));
    }
    StoreList(key, list);
    return list;
}

// With AnyInt every whole number is accepted, so only an entry that cannot be read as a list is
// refused.
std::vector<int> DataManager::InitLocalData(std::string_view key, int maxNum, int defaultNum) {
    return LoadList(
        key, maxNum, [defaultNum](int) { return defaultNum; }, AnyInt());
}

std::vector<int> DataManager::InitLocalDeck(std::string_view key, int maxNum) {
    return LoadList(
        key, maxNum, [](int i) { return i; }, AnyInt());
}

int DataManager::StagesOf(int chapter) const {
    return Inside(chapter, StageCount.size()) ? StageCount[static_cast<std::size_t>(chapter)] : 0;
}

void DataManager::StoreChapter(int chapter) {
    StoreList(ClearStageKey(chapter), clearStageDic[chapter]);
}

void DataManager::LoadClearStage() {
    clearStageDic.clear();
    stageStarDic.clear();
    const StoredRange state{kLock, kClear, "a stage state 0 to 2"};
    const StoredRange stars{0, StageRewards::kMaxStars, "a star count 0 to 3"};
    for (int k = 0; k < kChapterCount; ++k) {
        clearStageDic[k] = LoadList(
            ClearStageKey(k), StagesOf(k), [](int) { return kLock; }, state);
        stageStarDic[k] = LoadList(
            StageStarKey(k), StagesOf(k), [](int) { return 0; }, stars);
    }
    std::string repaired;
    int best = BestChapter();
    // Nothing is written when the lists already agree. The repair works on memory and on the local
    // best, and storing the result is left to this block.
    if (RepairStageStates(repaired, best)) {
        PrefsStore::WriteGroup group(Store());
        for (int k = 0; k < kChapterCount; ++k) {
            StoreChapter(k);
        }
        if (best != BestChapter()) {
            SetBestChapter(best);
        }
        Log::Error(
            "progress store: an earlier game stored a clear only in part; repaired forward:" +
            repaired);
    }
    // Opened in memory only. The same step runs on every load, so the first stage is playable even
    // if this state is never stored.
    std::vector<int>& first = clearStageDic[0];
    if (!first.empty() && first[0] == kLock) {
        first[0] = kOpen;
    }
}

// Moves states only forward, from Lock to Open, and raises best, so a second run finds nothing to
// do. Clear, Lock, Lock becomes Clear, Open, Lock. Each change is added to what, and the result
// says whether there was one.
bool DataManager::RepairStageStates(std::string& what, int& best) {
    // Players count from 1, so chapter 0, stage 1 is written as 1:2.
    const auto place = [](int chapter, int stage) {
        return std::to_string(chapter + 1) + ":" + std::to_string(stage + 1);
    };
    bool moved = false;
    for (int c = 0; c < kChapterCount; ++c) {
        std::vector<int>& stages = clearStageDic[c];
        // Written as s + 1 < size because size() - 1 would wrap around to a huge number for an
        // empty list.
        for (std::size_t s = 0; s + 1 < stages.size(); ++s) {
            if (stages[s] == kClear && stages[s + 1] == kLock) {
                stages[s + 1] = kOpen;
                what += " stage " + place(c, static_cast<int>(s + 1)) + " opened;";
                moved = true;
            }
        }
        // std::all_of is true for an empty range, so without the first test a chapter with no
        // stages would count as cleared and open the next one.
        const bool allClear =
            !stages.empty() &&
            std::all_of(stages.begin(), stages.end(), [](int state) { return state == kClear; });
        if (!allClear || c + 1 >= kChapterCount) {
            continue;
        }
        std::vector<int>& next = clearStageDic[c + 1];
        if (!next.empty() && next[0] == kLock) {
            next[0] = kOpen;
            what += " stage " + place(c + 1, 0) + " opened;";
            moved = true;
        }
        // best counts from 0 and the text from 1: clearing chapter 0 sets best to 1 and reports
        // chapter 2.
        if (best < c + 1) {
            best = c + 1;
            what += " best chapter " + std::to_string(c + 2) + ";";
            moved = true;
        }
    }
    return moved;
}

void DataManager::GetTower(int num) {
    StoreAction([&] {
        const auto n = static_cast<std::size_t>(num);
        // The first piece also unlocks the tower by taking it from level 0 to 1, and is still
        // counted below.
        if (towerLevelList[n] == 0) {
            towerLevelList[n] = 1;
            StoreList(kTowerLevelListKey, towerLevelList);
        }
        // At the top of the int range the count stays: one piece more cannot be held.
        if (towerCountList[n] == kMostInt) {
            Log::Error("GetTower: tower " + std::to_string(num) +
                       " already holds the most pieces that can be counted; the piece is not "
                       "added");
            // Leaves only the lambda, so a level raised above is still committed.
            return;
        }
        towerCountList[n] += 1;
        StoreList(kTowerCountListKey, towerCountList);
    });
}

void DataManager::UpgradeTower(int num) {
    // Has to come before the price test: at the highest level the price reads as 0, which any
    // piece count would meet.
    if (IsTowerMaxLevel(num)) {
        return;
    }
    const int need = ReturnNeedTowerCount(num);
    const auto n = static_cast<std::size_t>(num);
    if (towerCountList[n] < need) {
        return;
    }
    // Both lists land together: a kill between them would give the level without the price.
    StoreAction([&] {
        // need was read before the level rises, so this is the price of the step being taken. With
        // 7 pieces and a price of 5, 2 remain.
        towerCountList[n] -= need;
        towerLevelList[n] += 1;
        StoreList(kTowerLevelListKey, towerLevelList);
        StoreList(kTowerCountListKey, towerCountList);
    });
}

std::vector<int>* DataManager::CurrentDeck() {
    // Casting const away is sound here because this overload is called on a non-const object that
    // owns the map.
    return const_cast<std::vector<int>*>(std::as_const(*this).CurrentDeck());
}

// Returns nullptr when the stored deck number names no loaded deck, so callers have to test the
// result.
const std::vector<int>* DataManager::CurrentDeck() const {
    const auto it = deckTowerNumDic.find(DeckNum());
    return it == deckTowerNumDic.end() ? nullptr : &it->second;
}

void DataManager::ChangeDeckTowerNum(int slotNum, int towerNum) {
    std::vector<int>* deck = CurrentDeck();
    if (deck == nullptr || !Inside(slotNum, deck->size())) {
        Log::Error("ChangeDeckTowerNum: no slot " + std::to_string(slotNum) + " in deck " +
                   std::to_string(DeckNum()));
        return;
    }
    // If the commit fails, StoreAction puts back a copy of the whole deck map, so deck must not be
    // used after this call.
    StoreAction([&] {
        (*deck)[static_cast<std::size_t>(slotNum)] = towerNum;
        StoreList(DeckKey(DeckNum()), *deck);
    });
}

void DataManager::ChangeTowerDeck(int slotNum, int towerNum) {
    ChangeDeckTowerNum(slotNum, towerNum);
}

int DataManager::ReturnDeckTowerNum(int slotNum) const {
    const std::vector<int>* deck = CurrentDeck();
    if (deck == nullptr || !Inside(slotNum, deck->size())) {
        Log::Error("ReturnDeckTowerNum: no slot " + std::to_string(slotNum) + " in deck " +
                   std::to_string(DeckNum()));
        return 0;
    }
    return (*deck)[static_cast<std::size_t>(slotNum)];
}

// A chapter or stage outside the lists reads as locked, which lets CheckNextStage ask about places
// that may not exist.
int DataManager::CheckStageClear(int chapterNum, int stageNum) const {
    const auto it = clearStageDic.find(chapterNum);
    if (it == clearStageDic.end() || !Inside(stageNum, it->second.size())) {
        return kLock;
    }
    return it->second[static_cast<std::size_t>(stageNum)];
}

DataManager::ClearResult DataManager::StageClear(int stars, int battleCoins) {
    const int c = selectChapter;
    const int s = selectStage;
    ClearResult result;
    // Read before the action below, which turns the stage to Clear. It decides both the kind of
    // reward and whether any stage state changes.
    result.first = CheckStageClear(c, s) != kClear;
    // A clear counts for at least one star, so 0 becomes 1.
    result.stars = std::clamp(stars, 1, StageRewards::kMaxStars);
    result.coins = rewards.ClearCoins(c, s, result.first ? ClearKind::First : ClearKind::Replay) +
                   std::max(battleCoins, 0);
    // The coins, the marks, the stars, the next stage, the next chapter and the best chapter
    // are one action: stored apart, a stop between them left the next stage locked for good.
    result.stored = StoreAction([&] {
        SetResources(ResourceEnum::Coin, static_cast<float>(result.coins));
        std::vector<int>& stages = clearStageDic[c];
        if (!Inside(s, stages.size())) {
            return;
        }
        std::vector<int>& best = stageStarDic[c];
        // LoadList keeps a stored list that is longer than StageCount asks for, so the two lists
        // can differ in length. They are matched before s is used as an index.
        if (best.size() < stages.size()) {
            best.resize(stages.size(), 0);
        }
        // Only a better result is stored: 2 stars after an earlier 3 change nothing.
        if (best[static_cast<std::size_t>(s)] < result.stars) {
            best[static_cast<std::size_t>(s)] = result.stars;
            StoreList(StageStarKey(c), best);
        }
        // A replay has paid its coins and updated its stars by now, and the states were moved on
        // by the first clear.
        if (!result.first) {
            return;
        }
        stages[static_cast<std::size_t>(s)] = kClear;
        if (s + 1 < StagesOf(c)) {
            // Stage states only move forward, so a stage already cleared stays Clear.
            int& next = stages[static_cast<std::size_t>(s + 1)];
            next = std::max(next, kOpen);
        }
        StoreChapter(c);
        // Only the last stage of a chapter that has a successor gets past this. With 10 stages, s
        // = 9 does and s = 8 returns.
        if (s + 1 < StagesOf(c) || c + 1 >= kChapterCount) {
            return;
        }
        // The chapter's last stage opens the next chapter, or later chapters could never be
        // played.
        std::vector<int>& nextChapter = clearStageDic[c + 1];
        if (!nextChapter.empty() && nextChapter[0] == kLock) {
            nextChapter[0] = kOpen;
            StoreChapter(c + 1);
        }
        if (BestChapter() < c + 1) {
            SetBestChapter(c + 1);
        }
    });
    // An undone action gave no coins, so they must not be announced later by
    // TakeClearCoinsUnshown.
    if (result.stored) {
        clearCoinsUnshown += result.coins;
    }
    // Read after the action, so it includes a new best, or the old one if the action was undone.
    result.bestStars = StageStars(c, s);
    if (!result.first || !Inside(s, clearStageDic[c].size())) {
        return result;
    }
    selectStage = s + 1;
    // After the last stage of the last chapter, selectStage stays past the end.
    if (s + 1 >= StagesOf(c) && c + 1 < kChapterCount) {
        selectStage = 0;
    }
    return result;
}

int DataManager::StageStars(int chapterNum, int stageNum) const {
    const auto it = stageStarDic.find(chapterNum);
    if (it == stageStarDic.end() || !Inside(stageNum, it->second.size())) {
        return 0;
    }
    return it->second[static_cast<std::size_t>(stageNum)];
}

// Runs writes as one unit and returns whether it was stored. Calls may nest: only the outermost
// takes the copies and undoes a failure. Just the five copied lists are put back, so any other
// member changed inside writes keeps its new value.
bool DataManager::StoreAction(const std::function<void()>& writes) {
    // The old depth is compared, so only the outermost call sees 0. The copies have to be taken
    // before writes runs, or there would be nothing to go back to.
    if (actionDepth++ == 0) {
        storedCopies = {towerLevelList, towerCountList, clearStageDic, deckTowerNumDic,
                        stageStarDic};
    }
    bool stored = false;
    {
        PrefsStore::WriteGroup group(Store());
        writes();
        stored = group.Commit();
    }
    // An inner call reports its own result and leaves putting the lists back to the outermost one.
    if (--actionDepth > 0) {
        return stored;
    }
    lastActionStored = stored;
    if (stored) {
        return true;
    }
    // Moving the copies out is fine because the next outermost call fills storedCopies afresh.
    towerLevelList = std::move(storedCopies.towerLevels);
    towerCountList = std::move(storedCopies.towerCounts);
    clearStageDic = std::move(storedCopies.stages);
    deckTowerNumDic = std::move(storedCopies.decks);
    stageStarDic = std::move(storedCopies.stars);
    // Coins have no copy in memory, but SetResources may already have shown the new total, so the
    // label is set again from the store.
    ShowLabel(UIState::Coin, NumberText::FormatGeneral(Coin()));
    Log::Error("progress store: an action was not stored and is undone: " + Store().Fault().cause);
    return false;
}

// Returns true once per key. The mark is set by asking, so a caller that gets true has to do its
// showing then.
bool DataManager::FirstShowing(std::string_view key) {
    if (prefs.GetInt(key, 0) == 1)
        return false;
    prefs.SetInt(key, 1);
    return true;
}

// Hands the amount over and resets it, so a second call returns 0 until another clear is stored.
int DataManager::TakeClearCoinsUnshown() {
    const int coins = clearCoinsUnshown;
    clearCoinsUnshown = 0;
    return coins;
}

// Counts on from the stage played, not from the selection, which StageClear may have moved
// already. With 10 stages in chapter 0, stage 9 leads to chapter 1, stage 0. The selection changes
// only when the result is true.
bool DataManager::CheckNextStage() {
    int chapter = playingChapter;
    int stage = playingStage + 1;
    if (stage >= StagesOf(chapter)) {
        if (chapter + 1 >= kChapterCount) {
            return false;
        }
        chapter += 1;
        stage = 0;
    }
    const int state = CheckStageClear(chapter, stage);
    if (state != kOpen && state != kClear) {
        return false;
    }
    selectChapter = chapter;
    selectStage = stage;
    return true;
}

float DataManager::Coin() const {
    return prefs.GetFloat(kCoinKey, 0);
}

void DataManager::SetCoin(float value) {
    prefs.SetFloat(kCoinKey, value);
}

int DataManager::DeckNum() const {
    return prefs.GetInt(kDeckNumKey, 0);
}

void DataManager::SetDeckNum(int value) {
    prefs.SetInt(kDeckNumKey, value);
}

int DataManager::BaseTowerLevel() const {
    return prefs.GetInt(kBaseTowerLevelKey, 1);
}

void DataManager::SetBaseTowerLevel(int value) {
    prefs.SetInt(kBaseTowerLevelKey, value);
}

int DataManager::BestChapter() const {
    return prefs.GetInt(kBestChapterKey, 0);
}

void DataManager::SetBestChapter(int value) {
    prefs.SetInt(kBestChapterKey, value);
}

// --- Resources and scenes --------------------------------------------------------------------

void DataManager::ShowLabel(UIState state, const std::string& text) const {
    if (UIManager::instance != nullptr) {
        UIManager::instance->SetLabel(state, text, true);
    }
}

// cnt is a change and not a new total, so a negative amount spends.
void DataManager::SetResources(ResourceEnum name, float cnt) {
    switch (name) {
    case ResourceEnum::Coin:
        SetCoin(Coin() + cnt);
        ShowLabel(UIState::Coin, NumberText::FormatGeneral(Coin()));
        break;
    case ResourceEnum::Elixir:
        // Unlike coins, elixir lives only in this member and is not written to the store.
        elixir += cnt;
        // The label shows whole elixir only: the fraction is cut off towards zero.
        ShowLabel(UIState::Elixir, std::to_string(static_cast<long long>(elixir)));
        break;
    case ResourceEnum::bullet1:
    case ResourceEnum::MainHome:
        break;
    }
}

float DataManager::GetResources(ResourceEnum name) const {
    switch (name) {
    case ResourceEnum::Coin:
        return Coin();
    case ResourceEnum::Elixir:
        return elixir;
    case ResourceEnum::bullet1:
    case ResourceEnum::MainHome:
        break;
    }
    return 0;
}

void DataManager::ResourcesReset(ResourceEnum name) {
    // Only elixir has a starting amount to return to; a reset asked for any other resource, coins
    // included, leaves it untouched.
    if (name != ResourceEnum::Elixir) {
        return;
    }
    elixir = kStartElixir;
    ShowLabel(UIState::Elixir, NumberText::FormatGeneral(elixir));
}

void DataManager::ChangeSecne(SceneEnum scene) {
    // The enum value is the scene's index, so SceneEnum has to keep the same order as the engine's
    // scene list.
    GetEngine().Scenes().LoadScene(static_cast<int>(scene));
}

Routine DataManager::ChangeLobbyDelay() {
    // The routine is suspended here, so the lobby loads only once the wait is over.
    co_await Wait(kLobbyDelaySeconds);
    ChangeSecne(SceneEnum::Lobby);
}

// --- Dump ------------------------------------------------------------------------------------

void DataManager::DumpState(DumpWriter& out) const {
    out.Set("selectChapter", selectChapter);
    out.Set("selectStage", selectStage);
    out.Set("playingChapter", playingChapter);
    out.Set("playingStage", playingStage);
    out.Set("elixir", elixir);
    out.Set("coin", Coin());
    out.Set("deckNum", DeckNum());
    out.Set("baseTowerLevel", BaseTowerLevel());
    out.Set("bestChapter", BestChapter());
    out.Set("towerCount", towerDataList.size());
    out.Set("waveCount", waveDatatList.size());
    DumpValue::List groups;
    // Writes one number per wave, its count of enemy entries: waves with 2 and 3 entries give 2,
    // 3.
    for (const WaveDataList& wave : waveDatatList) {
        groups.push_back(wave.myWaveEnemys.size());
    }
    out.Set("waveGroups", groups);
    out.Set("towerLevelList", towerLevelList);
    out.Set("towerCountList", towerCountList);
    DumpValue::List decks;
    // Only the lists are written, without their deck numbers, in the order the map yields them.
    for (const auto& [deck, towers] : deckTowerNumDic) {
        decks.push_back(towers);
    }
    out.Set("deckTowerNum", decks);
    DumpValue::List stages;
    for (const auto& [chapter, states] : clearStageDic) {
        stages.push_back(states);
    }
    out.Set("clearStage", stages);
    out.Set("startUpError", startUpError);
}

} // namespace mk
