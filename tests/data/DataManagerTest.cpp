// The data object: start-up and its tables, the player's progress in the store, and the
// battle's elixir and coins with the labels that show them.
#include "DataTestSupport.h"

#include "app/SceneDump.h"
#include "platform/core/DumpWriter.h"
#include "support/DecimalCommaLocale.h"

#include "data/BaseLabel.h"
#include "data/PrefsKeySetter.h"
#include "data/UIManager.h"
#include "platform/resources/Resources.h"
#include "platform/store/SecurePrefs.h"
#include "platform/ui/Label.h"

#include <clocale>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

namespace mk::test {
namespace {

// Start-up, table and stage tests. Each test puts its resources and store entries in place first
// and then calls StartUp, because the data object reads them while starting; changes made
// afterwards are seen only by calls that read again, such as InitWaveData.
class DataManagerTest : public DataTest {
protected:
    // Scenes 0 and 1 as plain shells, to see the lobby load.
    void RegisterScenes() {
        // The scene bodies are empty, so the scene index is the one thing a load changes here.
        // Loading scene 0 at once gives a known index to move away from: a later 1 can only come
        // from the lobby load.
        engine.Scenes().Register(0, "PreLoader", [](Engine&) {});
        engine.Scenes().Register(1, "Lobby", [](Engine&) {});
        engine.Scenes().LoadNow(0);
    }
};

TEST_F(DataManagerTest, LobbyLoadsTwoSecondsAfterStartUp) {
    RegisterScenes();
    StartUp();
    ASSERT_FALSE(dm->StartUpFailed()) << dm->StartUpError();
    EXPECT_EQ(dm->RunningRoutines("ChangeLobbyDelay"), 1);
    // Bracketing the delay: 1.9 s is still short of two seconds, and 0.15 s more makes 2.05 s,
    // just past it. The margins leave room for time advancing in whole frames.
    Seconds(1.9f);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), 0);
    Seconds(0.15f);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), 1);
    EXPECT_EQ(DataManager::instance, dm) << "the data object lives on across the load";
    EXPECT_EQ(dm->towerDataList.size(), 12u);
}

TEST_F(DataManagerTest, ASecondDataObjectStaysInert) {
    RegisterScenes();
    StartUp();
    GameObject* other = engine.CreateObject("Other");
    // The second component shares the first one's store and gets a frame of its own to start in.
    // It must neither take over DataManager::instance nor start a lobby delay nor read the tables,
    // or the lobby would be loaded twice and the progress handled by two objects.
    DataManager* second = other->AddComponent<DataManager>(store);
    Frame();
    EXPECT_EQ(DataManager::instance, dm);
    EXPECT_EQ(second->RunningRoutines("ChangeLobbyDelay"), 0);
    EXPECT_TRUE(second->towerDataList.empty());
}

TEST_F(DataManagerTest, BadTowerTableStopsStartUp) {
    struct Case {
        const char* table; // nullptr: no resource at all
        const char* message;
        bool oversized = false; // the table grown past the largest text a resource may be
    };
    // Messages count rows and columns from 1, while tower numbers count from 0. So the x in the
    // second line is row 2, column 2, and a first row numbered 1 is refused because row 1 must
    // hold tower 0. A blank line between rows counts as a row and is an error, and a row of 7
    // columns is refused where 8 are expected.
    const Case cases[] = {
        {nullptr, "TowerData: no such resource"},
        {"0,0,4,12,3,1,350,0\n1,x,5,10,2,0.8,330,1\n", "TowerData: row 2: column 2"},
        {"0,0,4,12,3,1,350,0\n\n2,0,5,10,2,0.8,330,1\n", "TowerData: row 2: the row is empty"},
        {"0,0,4,12,3,1,350\n", "TowerData: row 1: it has 7 columns"},
        {"1,0,4,12,3,1,350,0\n", "TowerData: row 1: column 1 (number) \"1\""},
        {"0,0,4,12,3,1,350,0\n", "TowerData: ", true},
    };
    for (const Case& c : cases) {
        Log::ClearRecord();
        // The checks below look for absent keys, so entries from an earlier case must be gone
        // before this one starts.
        store.DeleteAll();
        // Without this the case that has no table would find the file left by an earlier case or
        // by the fixture.
        std::filesystem::remove(folder.Path() / "TowerData.csv");
        if (c.table != nullptr) {
            WriteResource("TowerData.csv", c.table);
        }
        if (c.oversized) {
            // Growing the file in place gives one byte more than the limit, 16777216 + 1 =
            // 16777217, without building such a text in memory.
            std::filesystem::resize_file(folder.Path() / "TowerData.csv",
                                         Resources::kMaxTextBytes + 1);
            // The full wording is checked on the resource loader itself; the case's own message is
            // just the prefix "TowerData: ", which start-up must pass on.
            EXPECT_EQ(engine.GetResources().Load("TowerData").error,
                      "TowerData: " + (folder.Path() / "TowerData.csv").string() +
                          ": holds 16777217 bytes, more than the 16777216 a text may have; "
                          "refused");
        }
        RegisterScenes();
        StartUp();
        EXPECT_TRUE(dm->StartUpFailed());
        EXPECT_NE(dm->StartUpError().find(c.message), std::string::npos) << dm->StartUpError();
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.message));
        // Nothing of the table is kept, no per-tower list is made, and the lobby never comes.
        EXPECT_TRUE(dm->towerDataList.empty());
        // Both keys are written by a good start-up even on an empty store, so their absence shows
        // that start-up stopped before it reached the progress lists. Lists sized from a bad table
        // would otherwise be left in the player's store.
        EXPECT_FALSE(store.HasKey("TowerLevelList"));
        EXPECT_FALSE(store.HasKey("DeckTowerNum0"));
        // Three seconds is well past the two-second lobby delay, so an index of 0 means the load
        // was not merely late.
        Seconds(3);
        EXPECT_EQ(engine.Scenes().CurrentIndex(), 0) << c.message;
        // The next case needs a data object that really starts; while this one lives, another
        // would stay inert.
        DropDataObject();
    }
}

// The towers are built from their catalogue entries: start-up stops, keeping nothing of the
// table, when the catalogue is missing, malformed or lacks an entry for a row.
TEST_F(DataManagerTest, CatalogueMissingMalformedOrShortStopsStartUp) {
    struct Case {
        const char* catalogue; // nullptr: no resource at all
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "TowerCatalogue: no such resource"},
        {"Heal | - | Healer | Heals\nHeal | Arrow | Healer | Heals\n",
         "TowerCatalogue: line 2 (tower 1): bullet \"Arrow\""},
        {"Heal | - | Healer | Heals\n",
         "TowerCatalogue: 1 towers, the tower table has 2 rows: every row needs an entry"},
    };
    for (const Case& c : cases) {
        Log::ClearRecord();
        store.DeleteAll();
        // The tower table is valid and has two rows, so whatever stops start-up here comes from
        // the catalogue.
        WriteResource("TowerData.csv", "0,0,4,12,3,1,350,0\n1,0,5,10,2,0.8,330,1\n");
        std::filesystem::remove(folder.Path() / "TowerCatalogue.txt");
        if (c.catalogue != nullptr)
            WriteResource("TowerCatalogue.txt", c.catalogue);
        RegisterScenes();
        StartUp();
        EXPECT_TRUE(dm->StartUpFailed()) << c.message;
        EXPECT_NE(dm->StartUpError().find(c.message), std::string::npos) << dm->StartUpError();
        EXPECT_TRUE(dm->towerDataList.empty()) << c.message;
        // The short catalogue parses without fault and still has to be dropped: table and
        // catalogue are kept together or not at all, so no tower number finds an entry in just one
        // of them.
        EXPECT_TRUE(dm->towerCatalogue.empty()) << c.message;
        EXPECT_FALSE(store.HasKey("TowerLevelList")) << c.message;
        DropDataObject();
    }
}

TEST_F(DataManagerTest, TableWithAFinalLineFeedStartsUp) {
    // Each row ends in CR LF, including the last. The CR must not become part of the eighth
    // column, and the final line feed must not count as an empty third row, although an empty row
    // inside the table is an error.
    WriteResource("TowerData.csv", "0,0,4,12,3,1,350,0\r\n1,0,5,10,2,0.8,330,1\r\n");
    StartUp();
    EXPECT_FALSE(dm->StartUpFailed()) << dm->StartUpError();
    EXPECT_EQ(dm->towerDataList.size(), 2u);
    // One default level of 1 for each of the two rows: the list length follows the table, not a
    // fixed twelve.
    EXPECT_EQ(Stored("TowerLevelList"), "1|1|");
}

TEST_F(DataManagerTest, StopStartUpBeforeTheFirstFrameLoadsNothing) {
    // Make creates the object without running a frame, and start-up happens in the first frame. A
    // stop that arrives in between must hold: the frame then loads nothing, starts no lobby delay
    // and writes no stage list.
    Make().StopStartUp("SceneData: StageCount is missing or not a list");
    Frame();
    EXPECT_TRUE(dm->StartUpFailed());
    EXPECT_EQ(dm->RunningRoutines("ChangeLobbyDelay"), 0);
    EXPECT_FALSE(store.HasKey("ClearStage_Chapter0"));
}

TEST_F(DataManagerTest, InitWaveDataLoadsTheSelectedStage) {
    // Chapter and stage are counted from 0 here and from 1 in the resource path. The two stages
    // get different enemy counts, 7 and 2, so the loaded count tells which text was read.
    WriteStage(1, 4, OneWaveStage(7));
    WriteStage(1, 0, OneWaveStage(2));
    StartUp();
    dm->selectChapter = 1;
    ASSERT_TRUE(dm->InitWaveData(4)); // StageMode/2/Stage_5
    EXPECT_EQ(dm->selectStage, 4);
    ASSERT_EQ(dm->waveDatatList.size(), 1u);
    EXPECT_EQ(dm->waveDatatList[0].StageIdx, 4);
    ASSERT_EQ(dm->ReturnStageData(0).size(), 1u);
    EXPECT_EQ(dm->ReturnStageData(0)[0].myCount, 7);
    EXPECT_EQ(dm->ReturnStageData(0)[0].hp, 10.5f);
    // An argument of -1 keeps selectStage as it is and reads that stage again, so it is still
    // stage 4 that is loaded.
    ASSERT_TRUE(dm->InitWaveData(-1)) << "reloads the selected stage";
    EXPECT_EQ(dm->waveDatatList.size(), 1u) << "a reload replaces, it never adds";
    ASSERT_TRUE(dm->InitWaveData(0));
    EXPECT_EQ(dm->ReturnStageData(0)[0].myCount, 2);
    // Loading a stage also records it as the one being played, separately from the selection;
    // CheckNextStage depends on that record.
    EXPECT_EQ(dm->PlayingChapter(), 1);
    EXPECT_EQ(dm->PlayingStage(), 0);
}

TEST_F(DataManagerTest, MissingOrMalformedStageTextGivesNoWaves) {
    struct Case {
        const char* text; // nullptr: no resource
        const char* message;
    };
    // Three different faults: no file, a text that parses but has no enemy group, and a group
    // whose type number is outside the enemy types. Stage index 2 of chapter 0 is Stage_3 in the
    // messages.
    const Case cases[] = {
        {nullptr, "StageMode/1/Stage_3: no such resource"},
        {"{\"myChapterDatas\":[]}", "StageMode/1/Stage_3: the text holds no enemy group"},
        {"{\"myChapterDatas\":[{\"StageIdx\":0,\"waveIdx\":0,\"myWaveEnemys\":[{\"myPath\":0,"
         "\"myType\":99,\"hp\":1,\"speed\":1,\"size\":1,\"myCount\":1,\"startDelay\":0,"
         "\"spawnInterval\":1}]}]}",
         "myType \"99\" is not an enemy type"},
    };
    // A good neighbour stage, loaded before each bad one.
    WriteStage(0, 1, OneWaveStage());
    StartUp();
    for (const Case& c : cases) {
        Log::ClearRecord();
        std::filesystem::remove(folder.Path() / "StageMode/1/Stage_3.json");
        if (c.text != nullptr) {
            WriteStage(0, 2, c.text);
        }
        // Loading the good stage first fills the wave list, so the emptiness checked below is the
        // work of the failed load and not just the state the list began in.
        ASSERT_TRUE(dm->InitWaveData(1));
        EXPECT_FALSE(dm->InitWaveData(2)) << c.message;
        EXPECT_TRUE(dm->waveDatatList.empty()) << "the old stage's waves are gone too";
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.message)) << c.message;
        EXPECT_FALSE(dm->StartUpFailed()) << "one bad stage does not stop the game";
    }
}

// The map limits are cell indices around 0. A width of 12 gives -6 to 5, which is 12 columns, and
// a height of 8 gives -4 to 3. With width 9 the half is cut to 4, leaving -4 to 3, which is 8
// columns.
TEST_F(DataManagerTest, TableAccessors) {
    StartUp();
    dm->selectChapter = 0; // map 12 x 8
    EXPECT_EQ(dm->ReturnMapLeft(), -6);
    EXPECT_EQ(dm->ReturnMapRight(), 5);
    EXPECT_EQ(dm->ReturnMapTop(), 3);
    EXPECT_EQ(dm->ReturnMapBottom(), -4);
    EXPECT_EQ(dm->ReturnCameraMaxSize(), 1000);
    dm->selectChapter = 1; // map 9 x 14: an odd width loses a column
    EXPECT_EQ(dm->ReturnMapLeft(), -4);
    EXPECT_EQ(dm->ReturnMapRight(), 3);
    EXPECT_EQ(dm->ReturnCameraMaxSize(), 1250);
    // The pattern count does not rise with a repeated entry: tower 3 is listed twice and still
    // gives 1, while tower 4 gives 0.
    EXPECT_EQ(dm->ReturnTowerPatternNum(3), 1) << "listed twice";
    EXPECT_EQ(dm->ReturnTowerPatternNum(0), 1);
    EXPECT_EQ(dm->ReturnTowerPatternNum(4), 0);
    EXPECT_EQ(dm->ReturnTowerBottomName(static_cast<int>(TowerClass::Defence)), "Wall");
    // The tower's current level is the index into needTowerCount, whose entries are 1, 5, 5, 8; a
    // fresh tower is at level 1 and so needs 5.
    EXPECT_EQ(dm->ReturnNeedTowerCount(0), 5) << "level 1 needs needTowerCount[1]";
    EXPECT_EQ(dm->baseTowerData.hp, 30.0f);
}

TEST_F(DataManagerTest, KeySetterHandsTheSecretsOverBeforeStartUpWrites) {
    SecurePrefsSettings settings;
    settings.keyPrefix = "p";
    settings.keySecret = "ks";
    settings.valueSecret = "vs";
    {
        // The batch covers both objects and ends at the closing brace, before the frame in which
        // start-up runs. The setter must hand its secrets over first, since start-up writes the
        // lists at once and each write needs the keys for its verification entry.
        CreationBatch batch(engine.Tree());
        // Made after the data object and still first to start.
        Make();
        engine.CreateObject("KeySetter")->AddComponent<PrefsKeySetter>(settings);
    }
    Frame();
    // TowerLevelList is written by start-up itself. An entry under its verification key therefore
    // shows that the secrets were already there at that write; key and value are each 32
    // characters long.
    const std::string digestKey = dm->Prefs().VerificationKey("TowerLevelList");
    ASSERT_EQ(digestKey.size(), 32u);
    EXPECT_EQ(store.KindOf(digestKey), PrefsKind::String);
    EXPECT_EQ(store.GetString(digestKey).size(), 32u);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "no secret keys"));
}

TEST_F(DataManagerTest, DumpShowsTheDataState) {
    WriteStage(0, 0, OneWaveStage());
    StartUp();
    ASSERT_TRUE(dm->InitWaveData(0));
    // 6.5 has an exact binary form, so the float can be compared with the dumped number without a
    // tolerance.
    dm->elixir = 6.5f;
    DumpWriter outState;
    dm->DumpState(outState);
    nlohmann::json out = SceneDump::State(outState);
    EXPECT_EQ(out["selectChapter"], 0);
    EXPECT_EQ(out["elixir"], 6.5);
    EXPECT_EQ(out["coin"], 0.0);
    EXPECT_EQ(out["waveCount"], 1);
    // One number per wave, the count of enemy groups in it: the stage has a single wave with a
    // single group.
    EXPECT_EQ(out["waveGroups"], nlohmann::json::array({1}));
    EXPECT_EQ(out["towerLevelList"].size(), 12u);
    EXPECT_EQ(out["towerCountList"][0], 1);
    EXPECT_EQ(out["deckTowerNum"][2], nlohmann::json::array({0, 1, 2, 3, 4, 5, 6, 7}));
    // The dump shows the working copy, where the first stage is already Open; the stored text
    // would still give 0.
    EXPECT_EQ(out["clearStage"][0][0], 1);
    EXPECT_EQ(out["startUpError"], "");
}

TEST_F(DataManagerTest, DecimalsReadWithAPointWhateverTheLanguage) {
    // Under such a locale the C library's number functions stop at the point and would read "1.5"
    // as 1, so tables and stages have to be read independently of it.
    if (!UseDecimalCommaLocale()) {
        GTEST_SKIP() << "no locale with a decimal comma available";
    }
    WriteStage(0, 0, OneWaveStage());
    StartUp();
    const bool loaded = dm->InitWaveData(0);
    // The locale belongs to the whole process. It is put back before the first ASSERT, because a
    // failed ASSERT leaves the test and later tests would then run with the decimal comma.
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(dm->towerDataList[0].speed, 1.5f);
    EXPECT_EQ(dm->ReturnStageData(0)[0].hp, 10.5f);
    EXPECT_EQ(dm->ReturnStageData(0)[0].startDelay, 0.5f);
}

} // namespace
} // namespace mk::test

// --- Progress ---------------------------------------------------------------------------------
// Start-up from the store, list growth and padding, pieces and upgrades, decks, stage clears
// and the step to the next stage, damaged stored lists.
namespace mk::test {
namespace {

using V = std::vector<int>;
// The stage states as the numbers kept in the ClearStage lists; other values there are treated as
// damage.
constexpr int kLock = 0;
constexpr int kOpen = 1;
constexpr int kClear = 2;

// Tests of the stored progress. Each list exists twice, as a working copy in the data object and
// as text in the store, with a bar after every number. The store is prepared before StartUp, which
// loads the copies, and the tests then compare both sides.
class DataManagerProgress : public DataTest {};

TEST_F(DataManagerProgress, FreshStoreStartUp) {
    StartUp();
    ASSERT_FALSE(dm->StartUpFailed()) << dm->StartUpError();
    EXPECT_EQ(Stored("TowerLevelList"), Bars(12, 1));
    EXPECT_EQ(Stored("TowerCountList"), Bars(12, 1));
    for (const char* deck : {"DeckTowerNum0", "DeckTowerNum1", "DeckTowerNum2"}) {
        EXPECT_EQ(Stored(deck), "0|1|2|3|4|5|6|7|") << deck;
    }
    // Chapter 0's first stage opens in memory only; the store keeps ten 0s until the next write.
    EXPECT_EQ(dm->clearStageDic[0], (V{kOpen, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Stored("ClearStage_Chapter0"), Bars(10, 0));
    EXPECT_EQ(dm->clearStageDic[1], V(10, kLock));
    EXPECT_EQ(dm->clearStageDic[2], V(10, kLock));
    EXPECT_EQ(Stored("ClearStage_Chapter2"), Bars(10, 0));
    EXPECT_EQ(dm->CheckStageClear(0, 0), kOpen);
    EXPECT_EQ(dm->CheckStageClear(0, 1), kLock);
    ASSERT_EQ(dm->towerDataList.size(), 12u);
    // The last row is checked because it shows that the type follows the row number through to the
    // end of the table.
    EXPECT_EQ(dm->towerDataList[11].towerType, static_cast<TowerType>(11));
    EXPECT_EQ(dm->towerDataList[4].speed, 1.5f);
    // Scalars are not written by start-up; their defaults come from the getters.
    EXPECT_FALSE(store.HasKey("Coin"));
    EXPECT_EQ(dm->Coin(), 0.0f);
    EXPECT_EQ(dm->DeckNum(), 0);
    EXPECT_EQ(dm->BaseTowerLevel(), 1);
    EXPECT_EQ(dm->BestChapter(), 0);
}

TEST_F(DataManagerProgress, StoredListsGrowButAreNeverCut) {
    struct Case {
        std::string stored;
        std::string after;
        int writes; // writes of the key during start-up
    };
    // A list longer than the table keeps its extra entries, so pieces and levels survive a table
    // with fewer towers. A list that needs no growth must not be written at all, which the count
    // of 0 checks.
    const Case cases[] = {
        {Bars(10, 3), Bars(10, 3) + Bars(2, 1), 1}, // two towers more: appended and stored
        {Bars(14, 3), Bars(14, 3), 0},              // longer than the table: kept, not written
        {Bars(12, 2), Bars(12, 2), 0},
        {"", Bars(12, 1), 1}, // an empty list is a list: filled with defaults
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        store.SetString("TowerLevelList", c.stored);
        // The test's own SetString counts as a write, so the counter is cleared before
        // InitLocalData runs.
        store.ResetWrites();
        DataManager& data = Make();
        // Every entry here is one digit and a bar, two characters, so half the text length is the
        // stored count: 28 characters give 14 entries, and the empty text gives 0 and is filled up
        // to 12.
        EXPECT_EQ(data.InitLocalData("TowerLevelList", 12, 1).size(),
                  std::max<std::size_t>(12, c.stored.size() / 2));
        EXPECT_EQ(Stored("TowerLevelList"), c.after) << c.stored;
        EXPECT_EQ(store.Writes("TowerLevelList"), c.writes) << c.stored;
        DropDataObject();
    }
}

TEST_F(DataManagerProgress, ShortDeckIsPaddedCountingFromZero) {
    store.SetString("DeckTowerNum1", "5|3|");
    StartUp();
    // The padding starts again at tower 0 and does not continue from the slot number: after 5 and
    // 3 come 0 to 5, not 2 to 7. Towers 5 and 3 therefore stand in the deck twice, which padding
    // does not prevent.
    EXPECT_EQ(dm->deckTowerNumDic[1], (V{5, 3, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Stored("DeckTowerNum1"), "5|3|0|1|2|3|4|5|");
    EXPECT_EQ(Stored("DeckTowerNum0"), "0|1|2|3|4|5|6|7|");
}

TEST_F(DataManagerProgress, DamagedListIsKeptAsideAndTheDefaultsApply) {
    struct Case {
        std::string stored;
        bool asText; // else stored as an int entry
    };
    // In turn: an entry that is no number, a last number without its bar, the wrong separator, and
    // an int entry where text belongs. One fault rejects the whole list; the readable numbers are
    // not rescued.
    const Case cases[] = {{"1|x|3|", true}, {"1|2", true}, {"1;2;", true}, {"7", false}};
    for (const Case& c : cases) {
        store.DeleteAll();
        Log::ClearRecord();
        if (c.asText) {
            store.SetString("TowerCountList", c.stored);
        } else {
            store.SetInt("TowerCountList", 7);
        }
        StartUp();
        EXPECT_EQ(dm->towerCountList, V(12, 1)) << c.stored;
        EXPECT_EQ(Stored("TowerCountList"), Bars(12, 1)) << c.stored;
        // The backup is text in each case, so the int entry 7 comes back as "7".
        EXPECT_EQ(Stored("TowerCountList.damaged"), c.stored);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"TowerCountList\"")) << c.stored;
        EXPECT_FALSE(dm->StartUpFailed()) << "damaged progress is not a reason to stop";
        DropDataObject();
    }
}

TEST_F(DataManagerProgress, OutOfRangeEntriesAreDamagedData) {
    struct Case {
        const char* key;
        std::string stored;
        const char* fault; // in the error line
        V defaults;        // what the working copy holds after start-up
    };
    const V deck{0, 1, 2, 3, 4, 5, 6, 7};
    const V stages(10, kLock);
    // These texts parse as whole numbers but hold a value outside the range for their key. With 12
    // towers a deck may name 0 to 11, so 12 is the first number refused. The stage cases use
    // chapters 1 and 2, because in chapter 0 start-up opens the first stage and the working copy
    // would not be all Lock.
    const Case cases[] = {
        {"TowerLevelList", "1|-1|" + Bars(10, 1), "entry 1 (-1) is not a level of at least 0",
         V(12, 1)},
        {"TowerCountList", "-5|", "entry 0 (-5) is not a piece count", V(12, 1)},
        {"DeckTowerNum0", "0|1|2|12|4|5|6|7|", "entry 3 (12) is not a tower number 0 to 11", deck},
        {"DeckTowerNum2", "-1|", "entry 0 (-1) is not a tower number", deck},
        {"ClearStage_Chapter1", "2|3|", "entry 1 (3) is not a stage state 0 to 2", stages},
        {"ClearStage_Chapter2", "-1|", "entry 0 (-1) is not a stage state", stages},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        Log::ClearRecord();
        store.SetString(c.key, c.stored);
        StartUp();
        const std::string key = c.key;
        // Picks the working copy that belongs to the key. For decks and chapters the last
        // character is the index: "DeckTowerNum2" ends in '2', and '2' - '0' is 2.
        const V loaded = key == "TowerLevelList"     ? dm->towerLevelList
                         : key == "TowerCountList"   ? dm->towerCountList
                         : key.rfind("Deck", 0) == 0 ? dm->deckTowerNumDic[key.back() - '0']
                                                     : dm->clearStageDic[key.back() - '0'];
        EXPECT_EQ(loaded, c.defaults) << c.key;
        EXPECT_EQ(Stored(key + ".damaged"), c.stored) << c.key;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.fault)) << c.key;
        DropDataObject();
    }
}

TEST_F(DataManagerProgress, ErrorLineShowsADamagedTextSafelyAndTheBackupKeepsItWhole) {
    // An escape sequence and a carriage return, which could clear or overwrite a terminal line if
    // logged raw. The length is 2 + 1 + 3 + 1 = 7 bytes plus 1000 x, the 1007 bytes the message
    // names.
    const std::string junk = "1|\x1b[2J\r" + std::string(1000, 'x');
    store.SetString("TowerLevelList", junk);
    StartUp();
    EXPECT_EQ(Stored("TowerLevelList.damaged"), junk);
    // The log shows control bytes as \x and two hex digits and cuts the long text, giving its full
    // size instead; only the backup above holds every byte unchanged.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "holds \"1|\\x1b[2J\\x0dxxx"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "... (1007 bytes)\", which is not whole numbers"));
}

TEST_F(DataManagerProgress, EntryOfAnUnknownKindIsKeptAside) {
    // An entry whose kind is not text, int or float is set aside like a damaged one, so its
    // content is still there after the defaults are written.
    store.SetUnknownKind("TowerLevelList", "a newer form");
    StartUp();
    EXPECT_EQ(dm->towerLevelList, V(12, 1));
    EXPECT_EQ(Stored("TowerLevelList"), Bars(12, 1));
    EXPECT_EQ(Stored("TowerLevelList.damaged"), "a newer form");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "an entry of a kind this game does not know"));
}

TEST_F(DataManagerProgress, PieceCountStopsAtTheTopOfItsRange) {
    // 2147483647 is the largest 32-bit int. One more piece would overflow, so the count is held
    // and the refusal logged, while tower 1 still goes from 1 to 2.
    store.SetString("TowerCountList", "2147483647|" + Bars(11, 1));
    StartUp();
    dm->GetTower(0);
    EXPECT_EQ(dm->towerCountList[0], 2147483647);
    EXPECT_EQ(Stored("TowerCountList"), "2147483647|" + Bars(11, 1));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "tower 0 already holds the most pieces"));
    dm->GetTower(1);
    EXPECT_EQ(dm->towerCountList[1], 2);
}

TEST_F(DataManagerProgress, SecondDamageDoesNotOverwriteTheFirstBackup) {
    store.SetString("DeckTowerNum0", "first|");
    // With the first backup name taken, the new damage goes to the next one, "damaged2".
    // Overwriting would lose the older progress for good.
    store.SetString("DeckTowerNum0.damaged", "older|");
    StartUp();
    EXPECT_EQ(Stored("DeckTowerNum0.damaged"), "older|");
    EXPECT_EQ(Stored("DeckTowerNum0.damaged2"), "first|");
    EXPECT_EQ(dm->deckTowerNumDic[0], (V{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(DataManagerProgress, GetTowerAddsOnePieceAndLiftsLevelZero) {
    // Tower 0 starts with level 0 and no pieces, so its first piece also makes it level 1. Tower
    // 1, already at level 3, gains a piece and keeps its level.
    store.SetString("TowerLevelList", "0|3|" + Bars(10, 1));
    store.SetString("TowerCountList", "0|4|" + Bars(10, 1));
    StartUp();
    dm->GetTower(0);
    dm->GetTower(1);
    EXPECT_EQ(Stored("TowerLevelList"), "1|3|" + Bars(10, 1));
    EXPECT_EQ(Stored("TowerCountList"), "1|5|" + Bars(10, 1));
}

TEST_F(DataManagerProgress, UpgradeTowerPaysPiecesAndStopsAtTheHighestLevel) {
    // needTowerCount is 1, 5, 5, 8: level 4 is the highest.
    struct Case {
        int level, pieces;
        int levelAfter, piecesAfter;
        bool maxAfter;
    };
    // The price is needTowerCount at the current level: at level 1 with 7 pieces, 7 - 5 leaves 2
    // and the level becomes 2; at level 3, 8 - 8 leaves 0. Level 4 has no price entry, so the
    // maximum must be tested before the table is read.
    const Case cases[] = {
        {1, 4, 1, 4, false},   // need 5, has 4: nothing
        {1, 7, 2, 2, false},   // need 5, has 7: 2 left, one level more
        {0, 1, 1, 0, false},   // level 0 needs 1
        {3, 8, 4, 0, true},    // to the highest level
        {4, 99, 4, 99, true},  // at the highest level: nothing, no read past the table
        {12, 99, 12, 99, true} // a stored level beyond the table counts as the highest
    };
    for (const Case& c : cases) {
        StartUp();
        // The store is not emptied between cases. Both numbers of tower 5 are set in the working
        // copy, so what an earlier case stored for it does not matter.
        dm->towerLevelList[5] = c.level;
        dm->towerCountList[5] = c.pieces;
        EXPECT_EQ(dm->IsTowerMaxLevel(5), c.level >= 4) << c.level;
        store.ResetWrites();
        dm->UpgradeTower(5);
        EXPECT_EQ(dm->towerLevelList[5], c.levelAfter) << c.level << "/" << c.pieces;
        EXPECT_EQ(dm->towerCountList[5], c.piecesAfter) << c.level << "/" << c.pieces;
        EXPECT_EQ(dm->IsTowerMaxLevel(5), c.maxAfter) << c.level;
        // No upgrade means no write; an upgrade writes the level list exactly once, and the stored
        // texts must then match the working copies.
        const bool changed = c.levelAfter != c.level;
        EXPECT_EQ(store.Writes("TowerLevelList"), changed ? 1 : 0);
        if (changed) {
            EXPECT_EQ(SecurePrefs::ParseIntArray(Stored("TowerLevelList"))->at(5), c.levelAfter);
            EXPECT_EQ(SecurePrefs::ParseIntArray(Stored("TowerCountList"))->at(5), c.piecesAfter);
        }
        DropDataObject();
    }
}

// ChangeDeckTowerNum and ChangeTowerDeck both take a slot and a tower and act on the deck that
// DeckNum selects. The other decks must stay as they were, in the store and in memory.
TEST_F(DataManagerProgress, DeckChangesGoToTheCurrentDeckOnly) {
    StartUp();
    dm->ChangeDeckTowerNum(3, 11);
    EXPECT_EQ(Stored("DeckTowerNum0"), "0|1|2|11|4|5|6|7|");
    EXPECT_EQ(dm->ReturnDeckTowerNum(3), 11);
    EXPECT_EQ(Stored("DeckTowerNum1"), "0|1|2|3|4|5|6|7|");
    dm->SetDeckNum(2);
    dm->ChangeTowerDeck(0, 9);
    EXPECT_EQ(Stored("DeckTowerNum2"), "9|1|2|3|4|5|6|7|");
    EXPECT_EQ(dm->ReturnDeckTowerNum(0), 9);
    EXPECT_EQ(dm->deckTowerNumDic[0][0], 0);
}

TEST_F(DataManagerProgress, ScalarsReadTheStoreOnEveryAccess) {
    StartUp();
    // Written to the store behind the data object's back, after start-up. The getters must return
    // the new values, so a cached copy of these numbers would break this, unlike the lists, which
    // do have one.
    store.SetFloat("Coin", 250);
    store.SetInt("BaseTowerLevel", 4);
    EXPECT_EQ(dm->Coin(), 250.0f);
    EXPECT_EQ(dm->BaseTowerLevel(), 4);
    dm->SetBestChapter(2);
    dm->SetDeckNum(1);
    EXPECT_EQ(store.KindOf("BestChapter"), PrefsKind::Int);
    EXPECT_EQ(store.GetInt("BestChapter"), 2);
    EXPECT_EQ(store.GetInt("DeckNum"), 1);
    dm->SetCoin(12.5f);
    EXPECT_EQ(store.KindOf("Coin"), PrefsKind::Float);
    EXPECT_EQ(store.GetFloat("Coin"), 12.5f);
}

// Stage states of chapter `c` stored before start-up: `cleared` stages Clear, the next Open;
// kLocked for a chapter not reached yet.
constexpr int kLocked = -1;
// With cleared = 2 the text is "2|2|1|0|0|0|0|0|0|0|". With 10 every stage is Clear and none is
// left to be Open. Call it before StartUp, which reads these lists.
void StoreChapter(PrefsStore& s, int c, int cleared) {
    std::string text;
    for (int k = 0; k < 10; ++k) {
        const int state = cleared == kLocked ? kLock
                          : k < cleared      ? kClear
                          : k == cleared     ? kOpen
                                             : kLock;
        text += std::to_string(state) + "|";
    }
    s.SetString(DataManager::ClearStageKey(c), text);
}

TEST_F(DataManagerProgress, StageClearFirstRepeatedAndAtTheEndOfChapters) {
    struct Case {
        const char* what;
        int chapter, stage;
        int clearedBefore[3]; // stages cleared in each chapter before
        int bestBefore;
        int selectChapterAfter, selectStageAfter;
        int bestAfter;
        V chapterAfter;        // the stored states of the played chapter
        int nextChapterStage0; // state of stage 0 of the next chapter, -1 when there is none
    };
    // A first clear of stage 2 sets it to Clear and opens stage 3. A repeated clear leaves the
    // states alone but still moves the selection on. At stage 9 the selection goes to stage 0 of
    // the next chapter, which is opened only if it was locked: the Clear one in chapter 2 stays
    // Clear, and BestChapter does not drop. After the last chapter selectStage is 10, one past the
    // last stage.
    const Case cases[] = {
        {"first clear",
         0,
         2,
         {2, kLocked, kLocked},
         0,
         0,
         3,
         0,
         {2, 2, 2, 1, 0, 0, 0, 0, 0, 0},
         kLock},
        {"repeated clear",
         0,
         1,
         {2, kLocked, kLocked},
         0,
         0,
         1,
         0,
         {2, 2, 1, 0, 0, 0, 0, 0, 0, 0},
         kLock},
        {"last of chapter 0", 0, 9, {9, kLocked, kLocked}, 0, 0, 0, 1, V(10, 2), kOpen},
        {"last of chapter 1, best already 2", 1, 9, {10, 9, 1}, 2, 1, 0, 2, V(10, 2), kClear},
        {"last of the last chapter", 2, 9, {10, 10, 9}, 2, 2, 10, 2, V(10, 2), -1},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        for (int k = 0; k < 3; ++k) {
            StoreChapter(store, k, c.clearedBefore[k]);
        }
        store.SetInt("BestChapter", c.bestBefore);
        store.SetFloat("Coin", 50);
        StartUp();
        dm->selectChapter = c.chapter;
        dm->selectStage = c.stage;
        dm->StageClear();
        // The 50 coins stored before start-up plus 100 for the clear; a repeated clear pays the
        // same.
        EXPECT_EQ(dm->Coin(), 150.0f) << c.what;
        EXPECT_EQ(dm->selectChapter, c.selectChapterAfter) << c.what;
        EXPECT_EQ(dm->selectStage, c.selectStageAfter) << c.what;
        EXPECT_EQ(dm->BestChapter(), c.bestAfter) << c.what;
        EXPECT_EQ(SecurePrefs::ParseIntArray(Stored(DataManager::ClearStageKey(c.chapter))),
                  c.chapterAfter)
            << c.what;
        EXPECT_EQ(dm->clearStageDic[c.chapter], c.chapterAfter) << c.what;
        // The last chapter has no successor, so -1 skips the look at chapter 3.
        if (c.nextChapterStage0 >= 0) {
            EXPECT_EQ(dm->CheckStageClear(c.chapter + 1, 0), c.nextChapterStage0) << c.what;
            EXPECT_EQ(SecurePrefs::ParseIntArray(Stored(DataManager::ClearStageKey(c.chapter + 1)))
                          ->at(0),
                      c.nextChapterStage0)
                << c.what;
        }
        DropDataObject();
    }
}

TEST_F(DataManagerProgress, CheckNextStageStepsFromTheStagePlayed) {
    for (int c = 0; c < 3; ++c) {
        // All thirty stages get a text, so no step in the cases below can fail for want of a
        // resource.
        for (int s = 0; s < 10; ++s) {
            WriteStage(c, s, OneWaveStage());
        }
    }
    struct Case {
        const char* what;
        int chapter, stage;
        int clearedBefore[3];
        bool answer;
        int selectChapterAfter, selectStageAfter;
    };
    // StageClear has already moved the selection when CheckNextStage is asked, so stepping from
    // the selection would skip a stage. In the repeated clear, stage 1 is played and the selection
    // is already 2; the answer must be 2, although stage 3 is open to play as well.
    const Case cases[] = {
        {"first clear", 0, 2, {2, kLocked, kLocked}, true, 0, 3},
        {"repeated clear", 0, 1, {5, kLocked, kLocked}, true, 0, 2},
        {"end of a chapter", 0, 9, {9, kLocked, kLocked}, true, 1, 0},
        {"end of the last chapter", 2, 9, {10, 10, 9}, false, 2, 10},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        for (int k = 0; k < 3; ++k) {
            StoreChapter(store, k, c.clearedBefore[k]);
        }
        StartUp();
        dm->selectChapter = c.chapter;
        // Loads the stage and so records it as the one played; setting selectStage alone would not
        // tell CheckNextStage where to step from.
        ASSERT_TRUE(dm->InitWaveData(c.stage)) << c.what;
        dm->StageClear();
        EXPECT_EQ(dm->CheckNextStage(), c.answer) << c.what;
        EXPECT_EQ(dm->selectChapter, c.selectChapterAfter) << c.what;
        EXPECT_EQ(dm->selectStage, c.selectStageAfter) << c.what;
        DropDataObject();
    }
}

TEST_F(DataManagerProgress, CheckNextStageRefusesALockedStage) {
    WriteStage(0, 4, OneWaveStage());
    StoreChapter(store, 0, 4); // stages 0-3 Clear, 4 Open, 5 Lock
    StartUp();
    ASSERT_TRUE(dm->InitWaveData(4));
    // Lost, not cleared: the next stage is still locked, and the selection stays.
    EXPECT_FALSE(dm->CheckNextStage());
    EXPECT_EQ(dm->selectStage, 4);
}

} // namespace
} // namespace mk::test

// --- Elixir and coins --------------------------------------------------------------------------
namespace mk::test {
namespace {

// A started data object with one label for elixir and one for coins. A change through
// SetResources, ResourcesReset or StageClear should reach the label bound to that resource and
// leave the other alone.
class DataManagerResources : public DataTest {
protected:
    DataManagerResources() {
        engine.CreateObject("UIManager")->AddComponent<UIManager>();
        elixirLabel = Bound("Elixir", UIState::Elixir);
        coinLabel = Bound("Coin", UIState::Coin);
        // Comes last, so that the UIManager and both labels exist when the data object starts.
        StartUp();
    }
    Label* Bound(const char* name, UIState state) {
        GameObject* o = engine.CreateObject(name);
        Label* label = o->AddComponent<Label>();
        // The dash marks a label that has not been refreshed: no amount is shown that way, so a
        // test can tell "not touched" from "set to 0".
        label->SetText("-");
        o->AddComponent<BaseLabel>()->uiState = state;
        return label;
    }

    Label* elixirLabel = nullptr;
    Label* coinLabel = nullptr;
};

TEST_F(DataManagerResources, CoinsAreStoredAndShownWhole) {
    EXPECT_EQ(dm->GetResources(ResourceEnum::Coin), 0.0f);
    // SetResources adds its amount to what is there, despite its name: 100 and then -30 leave 70.
    dm->SetResources(ResourceEnum::Coin, 100);
    EXPECT_EQ(dm->GetResources(ResourceEnum::Coin), 100.0f);
    EXPECT_EQ(store.KindOf("Coin"), PrefsKind::Float);
    EXPECT_EQ(store.GetFloat("Coin"), 100.0f);
    EXPECT_EQ(coinLabel->Text(), "100");
    dm->SetResources(ResourceEnum::Coin, -30);
    EXPECT_EQ(coinLabel->Text(), "70");
    EXPECT_EQ(elixirLabel->Text(), "-");
}

TEST_F(DataManagerResources, ElixirShowsItsWholePart) {
    dm->ResourcesReset(ResourceEnum::Elixir);
    EXPECT_EQ(elixirLabel->Text(), "10");
    // 10 - 3.5 is 6.5, kept in full in memory while the label cuts it to 6. Taking 7 more gives
    // -0.5, where rounding down would show -1.
    dm->SetResources(ResourceEnum::Elixir, -3.5f);
    EXPECT_EQ(dm->elixir, 6.5f);
    EXPECT_EQ(elixirLabel->Text(), "6");
    EXPECT_FALSE(store.HasKey("Elixir")) << "elixir lives in memory only";
    dm->SetResources(ResourceEnum::Elixir, -7);
    EXPECT_EQ(elixirLabel->Text(), "0") << "-0.5 cuts towards zero";
    // A reset replaces the amount: starting from 3 it gives 10, not 13.
    dm->elixir = 3;
    dm->ResourcesReset(ResourceEnum::Elixir);
    EXPECT_EQ(dm->GetResources(ResourceEnum::Elixir), 10.0f) << "every battle starts at 10";
}

TEST_F(DataManagerResources, OtherNamesChangeNothing) {
    dm->elixir = 4;
    dm->SetResources(ResourceEnum::MainHome, 5);
    dm->SetResources(ResourceEnum::bullet1, 5);
    // Resetting applies to elixir; for coins it does nothing, as they are progress that outlives a
    // battle.
    dm->ResourcesReset(ResourceEnum::Coin);
    EXPECT_EQ(dm->elixir, 4.0f);
    EXPECT_EQ(dm->Coin(), 0.0f);
    EXPECT_EQ(dm->GetResources(ResourceEnum::bullet1), 0.0f);
    EXPECT_EQ(elixirLabel->Text(), "-");
    EXPECT_EQ(coinLabel->Text(), "-");
    // Coin() gives 0 with or without an entry, so only the missing key shows that nothing was
    // written.
    EXPECT_FALSE(store.HasKey("Coin"));
}

TEST_F(DataManagerResources, StageClearPaysAndShowsTheCoins) {
    // The coins start at 0, so the label shows the reward of 100 alone, and StageClear must
    // refresh it without a further call.
    dm->StageClear();
    EXPECT_EQ(coinLabel->Text(), "100");
}

} // namespace
} // namespace mk::test
