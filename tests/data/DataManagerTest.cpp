// The data object's start-up, its tables and wave loading, and what it does with game data
// that is missing or malformed.
#include "DataTestSupport.h"
#include "support/DecimalCommaLocale.h"

#include "data/PrefsKeySetter.h"
#include "platform/Resources.h"
#include "platform/SecurePrefs.h"

#include <clocale>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace mk::test {
namespace {

class DataManagerTest : public DataTest {
protected:
    // Scenes 0 and 1 as plain shells, to see the lobby load.
    void RegisterScenes() {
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
        store.DeleteAll();
        std::filesystem::remove(folder.Path() / "TowerData.csv");
        if (c.table != nullptr) {
            WriteResource("TowerData.csv", c.table);
        }
        if (c.oversized) {
            std::filesystem::resize_file(folder.Path() / "TowerData.csv",
                                         Resources::kMaxTextBytes + 1);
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
        EXPECT_FALSE(store.HasKey("TowerLevelList"));
        EXPECT_FALSE(store.HasKey("DeckTowerNum0"));
        Seconds(3);
        EXPECT_EQ(engine.Scenes().CurrentIndex(), 0) << c.message;
        DropDataObject();
    }
}

TEST_F(DataManagerTest, TableWithAFinalLineFeedStartsUp) {
    WriteResource("TowerData.csv", "0,0,4,12,3,1,350,0\r\n1,0,5,10,2,0.8,330,1\r\n");
    StartUp();
    EXPECT_FALSE(dm->StartUpFailed()) << dm->StartUpError();
    EXPECT_EQ(dm->towerDataList.size(), 2u);
    EXPECT_EQ(Stored("TowerLevelList"), "1|1|");
}

TEST_F(DataManagerTest, StopStartUpBeforeTheFirstFrameLoadsNothing) {
    Make().StopStartUp("SceneData: StageCount is missing or not a list");
    Frame();
    EXPECT_TRUE(dm->StartUpFailed());
    EXPECT_EQ(dm->RunningRoutines("ChangeLobbyDelay"), 0);
    EXPECT_FALSE(store.HasKey("ClearStage_Chapter0"));
}

TEST_F(DataManagerTest, InitWaveDataLoadsTheSelectedStage) {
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
    ASSERT_TRUE(dm->InitWaveData(-1)) << "reloads the selected stage";
    EXPECT_EQ(dm->waveDatatList.size(), 1u) << "a reload replaces, it never adds";
    ASSERT_TRUE(dm->InitWaveData(0));
    EXPECT_EQ(dm->ReturnStageData(0)[0].myCount, 2);
    EXPECT_EQ(dm->PlayingChapter(), 1);
    EXPECT_EQ(dm->PlayingStage(), 0);
}

TEST_F(DataManagerTest, MissingOrMalformedStageTextGivesNoWaves) {
    struct Case {
        const char* text; // nullptr: no resource
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "StageMode/1/Stage_3: no such resource"},
        {"{\"myChapterDatas\":[]}", "StageMode/1/Stage_3: the text holds no enemy group"},
        {"{\"myChapterDatas\":[{\"StageIdx\":0,\"waveIdx\":0,\"myWaveEnemys\":[{\"myPath\":0,"
         "\"myType\":99,\"hp\":1,\"speed\":1,\"size\":1,\"myCount\":1,\"startDelay\":0,"
         "\"spawnInterval\":1}]}]}",
         "myType \"99\" is not an enemy type"},
    };
    WriteStage(0, 1, OneWaveStage());
    StartUp();
    for (const Case& c : cases) {
        Log::ClearRecord();
        std::filesystem::remove(folder.Path() / "StageMode/1/Stage_3.json");
        if (c.text != nullptr) {
            WriteStage(0, 2, c.text);
        }
        ASSERT_TRUE(dm->InitWaveData(1));
        EXPECT_FALSE(dm->InitWaveData(2)) << c.message;
        EXPECT_TRUE(dm->waveDatatList.empty()) << "the old stage's waves are gone too";
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.message)) << c.message;
        EXPECT_FALSE(dm->StartUpFailed()) << "one bad stage does not stop the game";
    }
}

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
    EXPECT_EQ(dm->ReturnTowerPatternNum(3), 1) << "listed twice";
    EXPECT_EQ(dm->ReturnTowerPatternNum(0), 1);
    EXPECT_EQ(dm->ReturnTowerPatternNum(4), 0);
    EXPECT_EQ(dm->ReturnTowerBottomName(static_cast<int>(TowerClass::Defence)), "Wall");
    EXPECT_EQ(dm->ReturnNeedTowerCount(0), 5) << "level 1 needs needTowerCount[1]";
    EXPECT_EQ(dm->baseTowerData.hp, 30.0f);
}

TEST_F(DataManagerTest, KeySetterHandsTheSecretsOverBeforeStartUpWrites) {
    SecurePrefsSettings settings;
    settings.keyPrefix = "p";
    settings.keySecret = "ks";
    settings.valueSecret = "vs";
    {
        CreationBatch batch(engine.Tree());
        // Made after the data object and still first to start.
        Make();
        engine.CreateObject("KeySetter")->AddComponent<PrefsKeySetter>(settings);
    }
    Frame();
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
    dm->elixir = 6.5f;
    nlohmann::json out = nlohmann::json::object();
    dm->DumpState(out);
    EXPECT_EQ(out["selectChapter"], 0);
    EXPECT_EQ(out["elixir"], 6.5);
    EXPECT_EQ(out["coin"], 0.0);
    EXPECT_EQ(out["waveCount"], 1);
    EXPECT_EQ(out["waveGroups"], nlohmann::json::array({1}));
    EXPECT_EQ(out["towerLevelList"].size(), 12u);
    EXPECT_EQ(out["towerCountList"][0], 1);
    EXPECT_EQ(out["deckTowerNum"][2], nlohmann::json::array({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(out["clearStage"][0][0], 1);
    EXPECT_EQ(out["startUpError"], "");
}

TEST_F(DataManagerTest, DecimalsReadWithAPointWhateverTheLanguage) {
    if (!UseDecimalCommaLocale()) {
        GTEST_SKIP() << "no locale with a decimal comma available";
    }
    WriteStage(0, 0, OneWaveStage());
    StartUp();
    const bool loaded = dm->InitWaveData(0);
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(dm->towerDataList[0].speed, 1.5f);
    EXPECT_EQ(dm->ReturnStageData(0)[0].hp, 10.5f);
    EXPECT_EQ(dm->ReturnStageData(0)[0].startDelay, 0.5f);
}

} // namespace
} // namespace mk::test
