#pragma once

#include "data/EnemyData.h"
#include "data/GameEnums.h"
#include "data/SceneDataTables.h"
#include "data/StageRewards.h"
#include "data/TowerCatalogue.h"
#include "data/TowerData.h"
#include "data/WaveDataList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/SecurePrefs.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class SoundManager;

// The one data object that outlives scenes. Made in the pre-loader scene, it owns the game's
// tables (the tower table, the waves of the selected stage, the per-chapter tables of the
// scene data), the player's progress in the preference store, the battle's elixir and the
// scene changes. Every other part of the game reads and changes them through `instance`.
//
// The store is handed in when the object is made: the program gives the store in the
// player's data folder, tests give a memory store. The secrets of its verification entries
// come later, from the scene's key-setter (PrefsKeySetter), before the first frame.
//
// Progress lists (levels, pieces, decks, stage states) are read once at start-up and are
// then the working copy: each change updates the copy and writes the whole list back at once.
// The scalars (Coin, DeckNum, BaseTowerLevel, BestChapter) are read from the store on every
// access.
//
// One player action, one commit: every action that changes stored values (a clear, a box, an
// upgrade, a deck change) stores all of them in one group of writes (StoreAction), so a kill
// or a failed write never leaves half an action. When the group does not land, the working
// copies go back to what the store holds: nothing on screen shows a value that was not
// stored, and the store's fault (Store().Fault()) says why for the player.
class DataManager : public Component, public SingleInstance<DataManager, InstanceRule::FirstKeeps> {
public:
    // `instance` (from SingleInstance): the first one made keeps the place until it is
    // destroyed; a later one stays inert.

    // Chapters and decks the progress store keeps, and slots per deck.
    static constexpr int kChapterCount = SceneDataTables::kChapterCount;
    static constexpr int kDeckCount = 3;
    static constexpr int kDeckSlots = 8;
    // Elixir at the start of every battle.
    static constexpr float kStartElixir = 10;
    // Seconds of game time between the end of start-up and the lobby.
    static constexpr float kLobbyDelaySeconds = 2;

    // Store keys.
    static constexpr std::string_view kCoinKey = "Coin";
    static constexpr std::string_view kDeckNumKey = "DeckNum";
    static constexpr std::string_view kBaseTowerLevelKey = "BaseTowerLevel";
    static constexpr std::string_view kBestChapterKey = "BestChapter";
    static constexpr std::string_view kTowerLevelListKey = "TowerLevelList";
    static constexpr std::string_view kTowerCountListKey = "TowerCountList";
    static constexpr std::string_view kDeckKeyPrefix = "DeckTowerNum";
    static constexpr std::string_view kClearStageKeyPrefix = "ClearStage_Chapter";
    // The best stars (0 to 3) earned on each stage of a chapter, as "ClearStage_Chapter" keeps
    // the stage states.
    static constexpr std::string_view kStageStarKeyPrefix = "StageStar_Chapter";
    // A damaged stored list is kept under its key followed by this (".damaged2" and on when
    // that is taken), so nothing the player had is lost when the defaults replace it. A list
    // is damaged when it does not read as whole numbers each followed by "|", when an entry
    // is out of its range (a level or piece count below 0, a deck entry that is not a tower
    // number, a stage state outside 0 to 2), or when the entry is of a kind this game does
    // not know.
    static constexpr std::string_view kDamagedSuffix = ".damaged";

    static std::string DeckKey(int deck);
    static std::string ClearStageKey(int chapter);
    static std::string StageStarKey(int chapter);

    // What a clear paid and earned, for the clear popup.
    struct ClearResult {
        int coins = 0;       // the stage's reward and the coins the battle made
        int stars = 0;       // earned this time, 1 to 3
        int bestStars = 0;   // the stage's best, this clear included
        bool first = false;  // the stage's first clear
        bool stored = false; // the clear landed in the store
    };

    // Over a store that the caller keeps alive longer than this object (tests).
    explicit DataManager(PrefsStore& store);
    // Over a store of its own, kept as long as the data object lives (the game's).
    explicit DataManager(std::unique_ptr<PrefsStore> store);

    // Fields, in the order the rest of the game knows them. Those marked "scene data" are set
    // by the scene that makes the object and never written by the game.
    Ref<SoundManager> soundManager;       // scene data: the one sound player
    int selectChapter = 0;                // selected chapter index, from 0
    int selectStage = 0;                  // selected stage index within the chapter, from 0
    TowerData baseTowerData;              // scene data: the home tower; only hp and power are read
    std::vector<int> StageCount;          // scene data: stages of each chapter
    std::vector<int> cameraMaxSize;       // scene data: largest board camera size of each chapter
    std::vector<int> towerLevelList;      // stored level of each tower, by tower number
    std::vector<int> towerCountList;      // stored piece count of each tower, by number
    std::vector<MapCells> mapSize;        // scene data: board size of each chapter in cells
    std::vector<TowerData> towerDataList; // the tower table, in row order
    std::vector<TowerEntry> towerCatalogue;          // what each tower is, by tower number
    std::vector<WaveDataList> waveDatatList;         // the waves of the loaded stage, in load order
    std::map<int, std::vector<int>> clearStageDic;   // StageState values of each chapter
    std::map<int, std::vector<int>> stageStarDic;    // best stars of each stage, by chapter
    std::map<int, std::vector<int>> deckTowerNumDic; // the three decks
    std::vector<int> needTowerCount;          // scene data: pieces to upgrade, by current level
    std::vector<int> pattern2_TowerNum;       // scene data: towers with the second card layout
    float elixir = 0;                         // the battle's elixir
    std::vector<std::string> towerBottomName; // scene data: bottom picture name, by class

    // Copies the scene-data tables into their fields.
    void ApplySceneData(const SceneDataTables& tables);

    // The integrity-checked store over the plain one; the key-setter hands it its secrets.
    SecurePrefs& Prefs() { return prefs; }
    PrefsStore& Store() const { return prefs.Store(); }

    // --- Start-up -------------------------------------------------------------------------
    // Stops start-up with a message naming the resource and the fault: it is logged, kept for
    // the loading screen and the dump, and the lobby is never loaded. The game's own data
    // must never load half. Called by start-up itself and by a scene whose tables did not read.
    void StopStartUp(std::string message);
    // Empty while start-up goes well.
    const std::string& StartUpError() const { return startUpError; }
    bool StartUpFailed() const { return !startUpError.empty(); }

    // --- Tables ---------------------------------------------------------------------------
    // Reads the tower table into towerDataList and the tower catalogue into towerCatalogue,
    // then loads the per-tower lists and the decks. A missing or malformed table or catalogue,
    // or a catalogue without an entry for every row, stops start-up (false) and leaves the
    // lists empty.
    bool InitTowerData();
    // Loads the waves of (selectChapter, `stage`), or of the selected stage for -1, and
    // remembers that stage as the one being played. A missing or malformed stage text leaves
    // the stage without waves, logs the resource and the fault, and gives false: the caller
    // must not start a stage without waves.
    [[nodiscard]] bool InitWaveData(int stage);
    // The groups of the wave at position `waveNum` (load order) of waveDatatList.
    const std::vector<EnemyData>& ReturnStageData(int waveNum) const;
    // Pieces the next upgrade of tower `towerNum` needs; 0 at the highest level, where there
    // is no next upgrade (ask IsTowerMaxLevel first).
    int ReturnNeedTowerCount(int towerNum) const;
    // True when tower `towerNum`'s level has reached the end of needTowerCount.
    bool IsTowerMaxLevel(int towerNum) const;
    // 1 when tower `num` is drawn with the second card layout, else 0.
    int ReturnTowerPatternNum(int num) const;
    std::string ReturnTowerBottomName(int type) const;
    int ReturnCameraMaxSize() const;
    // Inclusive grid bounds of the selected chapter's board.
    int ReturnMapLeft() const;
    int ReturnMapRight() const;
    int ReturnMapTop() const;
    int ReturnMapBottom() const;

    // --- Progress ---------------------------------------------------------------------------
    // Loads the stored list under `key`, or makes `maxNum` entries of `defaultNum`; a stored
    // list shorter than `maxNum` gets `defaultNum` appended. A stored list of `maxNum` or more
    // entries comes back as it is and is not written; otherwise the list is stored.
    std::vector<int> InitLocalData(std::string_view key, int maxNum, int defaultNum);
    // As InitLocalData for a deck: a new deck is 0, 1, ..., maxNum - 1, and a short one gets
    // 0, 1, 2, ... appended (5, 3 becomes 5, 3, 0, 1, 2, 3, 4, 5 for 8 slots).
    std::vector<int> InitLocalDeck(std::string_view key, int maxNum);
    // Loads the stage states of every chapter; the first stage of chapter 0 is at least Open
    // (in memory; it is stored with the next write of that chapter). A stored state that an
    // older game left half-stored is repaired forward and stored in one commit, said once in
    // the log: a stage after a Clear one is at least Open, the first stage of the chapter
    // after a fully cleared one is at least Open, and BestChapter reaches that chapter.
    void LoadClearStage();
    // One piece of tower `num`: a tower at level 0 goes to level 1.
    void GetTower(int num);
    // Raises tower `num` one level for the pieces it needs; does nothing without enough
    // pieces or at the highest level.
    void UpgradeTower(int num);
    // Slot `slotNum` of the current deck holds tower `towerNum`; the deck is stored.
    void ChangeDeckTowerNum(int slotNum, int towerNum);
    void ChangeTowerDeck(int slotNum, int towerNum);
    // The tower in slot `slotNum` of the current deck.
    int ReturnDeckTowerNum(int slotNum) const;
    // The StageState value of a stage; Lock for a stage outside the tables.
    int CheckStageClear(int chapterNum, int stageNum) const;
    // Records a clear of the selected stage, earning `stars` (1 to 3): the stage's reward
    // (StageRewards: a first clear pays more than a replay) and `battleCoins` made in the
    // battle, the stage's best stars, and on the first clear the stage is Clear and the next
    // one opens (stage 0 of the next chapter after a chapter's last stage, raising
    // BestChapter). All of it is one action. The selection moves past the cleared stage.
    ClearResult StageClear(int stars = 1, int battleCoins = 0);
    // The best stars earned on a stage, 0 before its first clear.
    int StageStars(int chapterNum, int stageNum) const;
    // The clear rewards of the scene data.
    const StageRewards& Rewards() const { return rewards; }
    // Steps from the stage being played to the next stage of its chapter, else to stage 0 of
    // the next chapter. Selects it and answers true when it is Open or Clear; otherwise
    // answers false and leaves the selection as it is.
    bool CheckNextStage();
    // The coins of the clears stored since the lobby last asked, and from now none: the lobby
    // counts them in on the player's return. Kept in memory only (a restart shows the coins
    // as they are).
    int TakeClearCoinsUnshown();
    // True the first time it is asked for `key`, false from then on: the flag of a note shown
    // once, stored as 1 under `key` in the player's prefs.
    bool FirstShowing(std::string_view key);
    // The stage whose waves were loaded last (by InitWaveData).
    int PlayingChapter() const { return playingChapter; }
    int PlayingStage() const { return playingStage; }

    // Runs `writes` as one player action: each value it stores lands in the same commit, or
    // none does; then the working copies return to their stored values and the coin label
    // shows the stored coins again. Actions nest; the outermost one commits. True when the
    // action was stored. A later stored value of the same action is one more write inside it.
    bool StoreAction(const std::function<void()>& writes);
    // Whether the last whole action (StageClear's among them) was stored: a screen that
    // announces its result (the clear popup's reward) says so only when it was.
    bool LastActionStored() const { return lastActionStored; }

    // Stored scalars; each read goes to the store.
    float Coin() const;
    void SetCoin(float value);
    int DeckNum() const;
    void SetDeckNum(int value);
    int BaseTowerLevel() const;
    void SetBaseTowerLevel(int value);
    int BestChapter() const;
    void SetBestChapter(int value);

    // --- Resources and scenes -----------------------------------------------------------------
    // Adds `cnt` (negative to spend) to Elixir or Coin and refreshes its labels; other names
    // are ignored.
    void SetResources(ResourceEnum name, float cnt);
    float GetResources(ResourceEnum name) const;
    // Elixir back to 10 (and its labels); other names are ignored.
    void ResourcesReset(ResourceEnum name);
    // Loads the scene at the end of this frame.
    void ChangeSecne(SceneEnum scene);
    // Waits two seconds of game time, then loads the lobby.
    Routine ChangeLobbyDelay();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void DumpState(DumpWriter& out) const override;

private:
    // The catalogue half of InitTowerData.
    bool InitTowerCatalogue();
    // The values a stored list may hold, inclusive, and their name for the error line.
    struct StoredRange {
        int lowest;
        int highest;
        const char* what; // "a tower number 0 to 11" and the like; empty for any int
    };
    static StoredRange AnyInt();

    // Loads or makes a stored list; `fill(i)` gives the i-th value added (counting from 0).
    template <typename Fill>
    std::vector<int> LoadList(std::string_view key, int maxNum, Fill fill,
                              const StoredRange& range);
    // The stored list under `key`, or nothing when it is damaged (after keeping a copy).
    std::optional<std::vector<int>> ReadStoredList(std::string_view key, const StoredRange& range);
    void StoreList(std::string_view key, const std::vector<int>& list);
    // The repair of LoadClearStage on the working copies; raises `best` to the best chapter
    // the states call for; true when anything moved, `what` listing it for the log.
    bool RepairStageStates(std::string& what, int& best);
    void StoreChapter(int chapter);
    int StagesOf(int chapter) const;
    std::vector<int>* CurrentDeck();
    const std::vector<int>* CurrentDeck() const;
    const MapCells& SelectedMap() const;
    void ShowLabel(UIState state, const std::string& text) const;

    // The working copies as the store held them when the outermost action began.
    struct WorkingCopies {
        std::vector<int> towerLevels;
        std::vector<int> towerCounts;
        std::map<int, std::vector<int>> stages;
        std::map<int, std::vector<int>> decks;
        std::map<int, std::vector<int>> stars;
    };
    WorkingCopies storedCopies;
    int actionDepth = 0;
    bool lastActionStored = true;

    std::unique_ptr<PrefsStore> ownedStore; // made before prefs, which reads through it
    SecurePrefs prefs;
    std::string startUpError;
    StageRewards rewards{{}};
    int playingChapter = 0;
    int playingStage = 0;
    int clearCoinsUnshown = 0;
};

} // namespace mk
