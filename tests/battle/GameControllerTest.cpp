// The battle controller on a small battle: the countdown and its pause, the clear text and
// what a clear pays, no clear after the home fell, the way on when a stage does not load,
// choosing the home again, and the home upgrade's price.

#include "battle/GameController.h"
#include "battle/EnemyManager.h"
#include "data/BaseLabel.h"
#include "data/DataManager.h"
#include "data/PopUpManager.h"
#include "data/SceneDataTables.h"
#include "data/StageRewards.h"
#include "data/UIManager.h"
#include "data/WaveDataList.h"
#include "platform/PrefsTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenScale.h"
#include "support/BattleHarness.h"
#include "towers/BaseSlot.h"
#include "towers/MainTower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mk::test {
namespace {

// A battle put together by hand around a controller: a folder for the stage texts, a data object
// with small tables, bound labels, hidden popups and recorded scene loads. The tests make the
// controller themselves through Controller(), and gc is null until then. It starts with the first
// frame after that, so whatever its start-up should find has to be in place before that frame.
class BattleControllerTest : public BattleHarness {
protected:
    static constexpr float kFrame = 0.05f;

    BattleControllerTest() : BattleHarness(kFrame) {
        // Stage texts are then read from the test's own folder, where WriteStage puts them.
        engine.GetResources().SetRoot(folder.Path());
        // Scene loads are recorded, not run: the scenes are empty builders.
        for (SceneEnum s : {SceneEnum::Lobby, SceneEnum::Ingame})
            engine.Scenes().Register(static_cast<int>(s), std::string(ToString(s)),
                                     [this, s](Engine&) { loaded.push_back(s); });

        data = &InertData();
        // A scene load ends the battle's objects, and the data object has to outlive it.
        data->Owner().KeepAcrossLoads();
        SceneDataTables tables;
        // Three chapters of ten stages, matching the lists of clearStageDic below, so stage index
        // 9 is the last of its chapter.
        tables.StageCount = {10, 10, 10};
        tables.cameraMaxSize = {1000, 1250, 1500};
        tables.mapSize = {{8, 12}, {10, 14}, {12, 16}};
        tables.needTowerCount = {1};
        tables.towerBottomName = {"Stand", "Wall", "Plinth"};
        tables.baseTowerData.hp = 30;
        tables.baseTowerData.power = 2;
        tables.stageRewards = {{100, 300, 600}, {20, 30, 40}, 40};
        data->ApplySceneData(tables);
        // The first chapter's stages hold 1, which the lost-battle test reads back as
        // StageState::Open; the other chapters hold 0 until a test sets them.
        data->clearStageDic = {{0, std::vector<int>(10, 1)},
                               {1, std::vector<int>(10, 0)},
                               {2, std::vector<int>(10, 0)}};

        // The bound labels register with the UI manager, so it is made before them.
        engine.CreateObject("UIManager")->AddComponent<UIManager>();
        respawn = BoundLabel(UIState::Respawn);
        day = BoundLabel(UIState::Day);
        elixir = BoundLabel(UIState::Elixir);

        GameObject* popObject = engine.CreateObject("PopUps");
        popups = popObject->AddComponent<PopUpManager>();
        // Popups are addressed by their IngamePop value, so the roots are added in enum order.
        // They start hidden, and a popup counts as open only once something opens it.
        for (int i = 0; i < 4; ++i) {
            GameObject* root = engine.CreateObject(std::string(ToString(IngamePop(i))));
            root->AddComponent<TweenScale>()->duration = 0.1f;
            root->SetActive(false);
            popups->popupScale.emplace_back(root);
        }

        waveObject = engine.CreateObject("WaveObject");
        countdownObject = engine.CreateObject("CountdownObject");
        clearText = engine.CreateObject("ClearText")->AddComponent<Label>();
    }
    // The returned label is where the text for this state ends up, so the tests read it in place
    // of the screen.
    Label* BoundLabel(UIState state) {
        GameObject* o = engine.CreateObject(std::string(ToString(state)));
        Label* label = o->AddComponent<Label>();
        o->AddComponent<BaseLabel>(label)->uiState = state;
        return label;
    }

    // A home candidate: a slot whose home object holds a home tower.
    BaseSlot* Candidate(const std::string& name) {
        GameObject* slot = engine.CreateObject(name);
        slot->SetTag("IngameSlot");
        // The plain slot colour, which a slot must have again once it is chosen as the home.
        slot->AddComponent<Sprite>()->color = Color::FromHex("A0C4FF");
        BaseSlot* bs = slot->AddComponent<BaseSlot>();
        GameObject* home = engine.CreateObject("Home", slot);
        home->AddComponent<MainTower>();
        // The home stays hidden until the controller chooses this slot.
        home->SetActive(false);
        bs->home_ = home;
        return bs;
    }

    // A stage of `waves` one-enemy waves, selected and loaded.
    void Stage(int chapter, int stage, int waves) {
        // The selection is set first because InitWaveData is given the stage alone and has to find
        // the chapter in the data object.
        data->selectChapter = chapter;
        data->selectStage = stage;
        // One entry per wave, with a comma before each but the first. Each wave has a single group
        // of one enemy.
        std::string text = "{\"myChapterDatas\":[";
        for (int w = 0; w < waves; ++w)
            text += std::string(w ? "," : "") + "{\"StageIdx\":" + std::to_string(stage) +
                    ",\"waveIdx\":" + std::to_string(w) +
                    ",\"myWaveEnemys\":[{\"myPath\":0,\"myType\":1,\"hp\":10,\"speed\":100,"
                    "\"size\":1,\"myCount\":1,\"startDelay\":0,\"spawnInterval\":1}]}";
        WriteStage(chapter, stage, text + "]}");
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(data->InitWaveData(stage));
    }
    void WriteStage(int chapter, int stage, std::string_view text) {
        // Indices count from 0 and the file names from 1: chapter 0, stage 3 is
        // StageMode/1/Stage_4.json.
        const auto path = folder.Path() / "StageMode" / std::to_string(chapter + 1) /
                          ("Stage_" + std::to_string(stage + 1) + ".json");
        std::filesystem::create_directories(path.parent_path());
        WriteFile(path, text);
    }

    // The controller, made last as in the scene; `withWaves` adds the wave scheduler.
    GameController* Controller(std::vector<BaseSlot*> homes = {}, bool withWaves = false) {
        // The scheduler has to exist before the controller that works with it. Its three chapters
        // use 0 spawn points, so waves can be set up without an enemy being placed.
        if (withWaves) {
            manager = engine.CreateObject("Enemies")->AddComponent<EnemyManager>();
            manager->createrCountArr = {0, 0, 0};
        }
        gc = engine.CreateObject("GameController")->AddComponent<GameController>();
        // The order matters: index 0 is shown during the wave and index 1 during the countdown.
        gc->waveObjArr = {waveObject, countdownObject};
        gc->clearStageText = clearText;
        // homes and homeCamPos run in parallel, so each home gets a camera position at the same
        // index.
        for (BaseSlot* h : homes) {
            gc->homes.emplace_back(h);
            gc->homeCamPos.push_back({});
        }
        return gc;
    }

    // A one-wave battle of the stage with a single home candidate, past its start-up; the
    // home's tower, or nullptr when the controller chose none.
    MainTower* BattleWithHome(int chapter, int stage) {
        Controller({Candidate("Home0")});
        // Loaded before the first frame, so the controller finds the stage's waves at its
        // start-up.
        Stage(chapter, stage, 1);
        Frames(2);
        return gc->MainHome();
    }

    // The Respawn label's text after each of `seconds` seconds.
    std::vector<std::string> CountdownReadings(int seconds) {
        // The first entry is read one second after the call, so the text showing at the call
        // itself is not included.
        std::vector<std::string> seen;
        for (int i = 0; i < seconds; ++i) {
            Seconds(1);
            seen.push_back(respawn->text);
        }
        return seen;
    }

    TempFolder folder;
    // Scenes in the order their loads ran. A requested load does not show here until a frame has
    // passed.
    std::vector<SceneEnum> loaded;
    DataManager* data = nullptr;
    PopUpManager* popups = nullptr;
    EnemyManager* manager = nullptr;
    GameController* gc = nullptr;
    Label* respawn = nullptr;
    Label* day = nullptr;
    Label* elixir = nullptr;
    Label* clearText = nullptr;
    GameObject* waveObject = nullptr;
    GameObject* countdownObject = nullptr;
};

// Elixir left over from before, here 55, must not carry into the battle. Stage index 3 is shown as
// day 4.
TEST_F(BattleControllerTest, StartUpShowsTheDayAndTenElixir) {
    data->selectStage = 3;
    data->elixir = 55;
    Controller();
    Frames(1);
    EXPECT_EQ(day->text, "DAY 4");
    EXPECT_EQ(elixir->text, "10");
    EXPECT_FLOAT_EQ(data->elixir, 10);
}

// Each number stands for one second, from 14 at 0 s down to 0 at 14 s. The zero gets its full
// second too, so the wave starts at 15 s.
TEST_F(BattleControllerTest, CountdownReadsFourteenToZeroThenTheWaveStarts) {
    Controller();
    Frames(1);
    gc->StartEnemyCreator();
    EXPECT_EQ(respawn->text, "14"); // the first step runs at once
    EXPECT_FALSE(waveObject->ActiveSelf());
    EXPECT_TRUE(countdownObject->ActiveSelf());

    const std::vector<std::string> expected = {"13", "12", "11", "10", "9", "8", "7",
                                               "6",  "5",  "4",  "3",  "2", "1", "0"};
    EXPECT_EQ(CountdownReadings(14), expected);
    EXPECT_FALSE(waveObject->ActiveSelf()); // 14 s: the last second is still running
    Seconds(1);
    EXPECT_TRUE(waveObject->ActiveSelf());
    EXPECT_FALSE(countdownObject->ActiveSelf());
    // The count is wound back for the next countdown, and no waiting routine is left behind.
    EXPECT_EQ(gc->enemyCreateTime, GameController::kCountdownSeconds);
    EXPECT_EQ(gc->RunningRoutines(GameController::kWaitTime), 0);
}

TEST_F(BattleControllerTest, CallingTheWaveEarlyStartsItAndPaysTheSkippedSecondsInElixir) {
    Controller();
    Frames(1);
    EXPECT_FALSE(gc->CallWaveNow()) << "no countdown runs yet";
    gc->StartEnemyCreator();
    Seconds(5);
    ASSERT_EQ(respawn->text, "9");
    const float before = data->elixir;
    EXPECT_TRUE(gc->CallWaveNow());
    // Five seconds took the text from 14 to 9, and the 9 still showing are what is paid for.
    EXPECT_FLOAT_EQ(data->elixir, before + 9 * GameController::kEarlyCallElixirPerSecond);
    EXPECT_TRUE(waveObject->ActiveSelf());
    EXPECT_FALSE(countdownObject->ActiveSelf());
    EXPECT_EQ(gc->RunningRoutines(GameController::kWaitTime), 0);
    EXPECT_EQ(gc->enemyCreateTime, GameController::kCountdownSeconds);
    // During the wave there is nothing to call, and nothing is paid.
    EXPECT_FALSE(gc->CallWaveNow());
    EXPECT_FLOAT_EQ(data->elixir, before + 9 * GameController::kEarlyCallElixirPerSecond);
}

// The step at 4 s shows 10, and half a second more has run when the pause begins. Afterwards 1
// second brings the countdown to 5.5 s, past the step to 9, and 9.6 more bring it to 15.1 s, just
// after the wave starts.
TEST_F(BattleControllerTest, PauseFreezesTheCountdownAndResumeGoesOnFromIt) {
    Controller();
    Frames(1);
    gc->StartEnemyCreator();
    Seconds(4.5f);
    EXPECT_EQ(respawn->text, "10");
    engine.GetTime().timeScale = 0;
    // Frames still run at time scale 0, but the countdown waits in game time, which stands still.
    Seconds(20);
    EXPECT_EQ(respawn->text, "10");
    EXPECT_FALSE(waveObject->ActiveSelf());
    engine.GetTime().timeScale = 1;
    Seconds(1);
    EXPECT_EQ(respawn->text, "9");
    Seconds(9.6f);
    EXPECT_TRUE(waveObject->ActiveSelf());
}

// 7.6 seconds at double speed are 15.2 game seconds, just over the 15 of a full countdown.
TEST_F(BattleControllerTest, GameSpeedRunsTheCountdownTwiceAsFast) {
    Controller();
    Frames(1);
    engine.GetTime().gameSpeed = 2;
    gc->StartEnemyCreator();
    Seconds(7.6f);
    EXPECT_TRUE(waveObject->ActiveSelf());
}

// The played stage is an index from 0, so 3 gives Day 4 and Day 5 as the next. The last index, 9
// of 10, has no next day, and in a chapter of one stage index 0 is already the last.
TEST(ClearTextTest, NamesTheDaysOfTheStageJustPlayed) {
    struct Case {
        int played;
        int stageCount;
        const char* text;
    };
    const Case cases[] = {
        {0, 10, "Day 1 -> Day 2"}, {3, 10, "Day 4 -> Day 5"}, {8, 10, "Day 9 -> Day 10"},
        {9, 10, "Clear Last Day"}, {0, 1, "Clear Last Day"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameController::ClearText(c.played, c.stageCount), c.text)
            << c.played << " of " << c.stageCount;
}

TEST_F(BattleControllerTest, ClearOpensThePopupPaysAndWritesTheDaysPlayed) {
    struct Case {
        int chapter;
        int stage;
        bool clearedBefore;
        const char* text;
    };
    const Case cases[] = {
        {0, 3, false, "Day 4 -> Day 5"},
        {0, 3, true, "Day 4 -> Day 5"}, // a repeated clear
        {0, 9, false, "Clear Last Day"},
        {2, 9, false, "Clear Last Day"}, // the last chapter's last day
        {2, 9, true, "Clear Last Day"},
    };
    // No home is passed, and the clears below still count: a battle without a home is not taken
    // for one whose home fell.
    Controller();
    Frames(1);
    for (const Case& c : cases) {
        // One controller serves all the cases, so each sets the stage's earlier state itself and
        // does not lean on what the case before left.
        data->clearStageDic[c.chapter][static_cast<size_t>(c.stage)] =
            static_cast<int>(c.clearedBefore ? StageState::Clear : StageState::Open);
        Stage(c.chapter, c.stage, 1);
        const float coins = data->Coin();
        // Reset so that the popup number checked below comes from this clear.
        popups->openPopNum = -1;
        gc->ClearStage();
        EXPECT_EQ(clearText->text, c.text) << c.chapter << ":" << c.stage;
        // The kind follows the state before the clear; afterwards the stage reads Clear either
        // way.
        const ClearKind kind = c.clearedBefore ? ClearKind::Replay : ClearKind::First;
        EXPECT_FLOAT_EQ(data->Coin(), coins + data->Rewards().ClearCoins(c.chapter, c.stage, kind));
        EXPECT_EQ(popups->openPopNum, static_cast<int>(IngamePop::ClearResultPop));
        EXPECT_EQ(data->CheckStageClear(c.chapter, c.stage), static_cast<int>(StageState::Clear));
    }
}

// The coin mat pays as it goes, up to the stage's limit in one battle; the clear pays the
// stage's reward on top.
TEST_F(BattleControllerTest, CoinMatCoinsStopAtTheStagesLimit) {
    Controller();
    Frames(1);
    Stage(0, 3, 1);
    const int limit = data->Rewards().CoinMatLimit(0, 3);
    // The first payment of 2 has to fit under the limit whole, or the check after it could not
    // hold.
    ASSERT_GT(limit, 2);
    const float stored = data->Coin();
    gc->SetResource(ResourceEnum::Coin, 2);
    EXPECT_FLOAT_EQ(data->Coin(), stored + 2);
    // Asks for twice the limit on top of the 2 already paid. The sum must end exactly on the limit
    // even when that is odd: with a limit of 5, the payment that would take 4 to 6 adds 1, and
    // later ones add nothing.
    for (int i = 0; i < limit; ++i)
        gc->SetResource(ResourceEnum::Coin, 2);
    EXPECT_FLOAT_EQ(gc->battleCoins, static_cast<float>(limit));
    EXPECT_FLOAT_EQ(data->Coin(), stored + limit);
    gc->SetResource(ResourceEnum::Coin, -5); // spending is not the mat's
    EXPECT_FLOAT_EQ(data->Coin(), stored + limit - 5);
    // The limit holds for the mat alone. The clear reward comes on top in full, at the first-clear
    // rate because this stage was still open.
    gc->ClearStage();
    EXPECT_FLOAT_EQ(data->Coin(),
                    stored + limit - 5 + data->Rewards().ClearCoins(0, 3, ClearKind::First));
}

TEST_F(BattleControllerTest, StarsFollowTheHomesHealthAndTheBestIsKept) {
    MainTower* tower = BattleWithHome(0, 2);
    ASSERT_NE(tower, nullptr);
    // The cases set the health as a share of towerMaxHp, so the tower must have its maximum before
    // they run.
    ASSERT_GT(tower->towerMaxHp, 0);
    for (int i = 0; i < 3; ++i)
        gc->clearStars.push_back(engine.CreateObject("Star" + std::to_string(i)));
    // Counts the star objects that the last clear left switched on.
    const auto shown = [this] {
        int n = 0;
        for (const Ref<GameObject>& star : gc->clearStars)
            n += star->ActiveSelf() ? 1 : 0;
        return n;
    };
    struct Case {
        float healthShare;
        int stars, best;
    };
    // Half health gives 2 stars, full health 3 and a tenth 1. The third clear shows 1 star while
    // the stored best stays at 3, so a worse result does not overwrite a better one.
    for (const Case& c : {Case{0.5f, 2, 2}, Case{1, 3, 3}, Case{0.1f, 1, 3}}) {
        tower->towerHP = tower->towerMaxHp * c.healthShare;
        // Selected anew before each clear, so the three results go to the same stage whatever an
        // earlier clear did to the selection.
        data->selectChapter = 0;
        data->selectStage = 2;
        gc->ClearStage();
        EXPECT_EQ(shown(), c.stars) << c.healthShare;
        EXPECT_EQ(data->StageStars(0, 2), c.best) << c.healthShare;
    }
}

TEST_F(BattleControllerTest, ALostBattleIsNotWonAfterwards) {
    MainTower* tower = BattleWithHome(0, 2);
    ASSERT_NE(tower, nullptr);
    ASSERT_GT(tower->towerMaxHp, 0);
    // Sets up a lost battle: the fail popup is open and the home's health is 0. The clear that
    // follows must change neither coins, stage state, selection, popup nor text.
    popups->SetPopUpState(static_cast<int>(IngamePop::FailResultPop), true);
    tower->towerHP = 0;
    const float coins = data->Coin();
    // A marker text, so a clear that wrote the label would be noticed.
    clearText->text = "unchanged";

    gc->ClearStage();
    EXPECT_TRUE(gc->HomeFallen());
    EXPECT_FLOAT_EQ(data->Coin(), coins);
    EXPECT_EQ(data->CheckStageClear(0, 2), static_cast<int>(StageState::Open));
    EXPECT_EQ(data->selectStage, 2);
    EXPECT_EQ(popups->openPopNum, static_cast<int>(IngamePop::FailResultPop));
    EXPECT_FALSE(popups->IsShown(static_cast<int>(IngamePop::ClearResultPop)));
    EXPECT_EQ(clearText->text, "unchanged");
}

// Each case in a battle of its own: the scene load ends the battle's objects.
struct WayOnCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* nextText; // the next stage's text; nullptr: none
    // True takes the way through RetryStage, false the one through NextStage.
    bool retry;
    SceneEnum expected;
};

// GoogleTest builds a new fixture for each parameter, so loaded starts empty and its size counts
// the loads of one case.
class WayOnTest : public BattleControllerTest, public ::testing::WithParamInterface<WayOnCase> {};

// One wave with one enemy, written for stage index 5, the stage after the one the test plays.
constexpr const char* kPlayableStage =
    "{\"myChapterDatas\":[{\"StageIdx\":5,\"waveIdx\":0,\"myWaveEnemys\":[{\"myPath\":0,"
    "\"myType\":1,\"hp\":1,\"speed\":1,\"size\":1,\"myCount\":1,\"startDelay\":0,"
    "\"spawnInterval\":0}]}]}";

TEST_P(WayOnTest, NextStageAndTryAgainLoadOnlyAStageWithWaves) {
    const WayOnCase& c = GetParam();
    Controller();
    Frames(1);
    Stage(0, 4, 2);
    if (c.nextText)
        WriteStage(0, 5, c.nextText);
    // The next stage is open in each case, so whether it loads depends on its text alone.
    data->clearStageDic[0][5] = static_cast<int>(StageState::Open);
    // Drops earlier log entries, so the search for the lobby message finds only what this step
    // wrote.
    Log::ClearRecord();
    if (c.retry)
        gc->RetryStage();
    else
        gc->NextStage();
    // Read before the frame that runs the requested load.
    const int playing = data->PlayingStage();
    Frames(1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front(), c.expected);
    EXPECT_EQ(Log::Contains(LogLevel::Error, "back to the lobby"), c.expected == SceneEnum::Lobby);
    if (c.expected == SceneEnum::Ingame) {
        EXPECT_EQ(playing, c.retry ? 4 : 5);
    }
}

// A stage without a file and one whose JSON breaks off both fall back to the lobby. RetryLoads has
// no next stage either, which must not matter when the same stage is tried again.
INSTANTIATE_TEST_SUITE_P(
    Cases, WayOnTest,
    ::testing::Values(WayOnCase{"NextLoads", kPlayableStage, false, SceneEnum::Ingame},
                      WayOnCase{"NextMissing", nullptr, false, SceneEnum::Lobby},
                      WayOnCase{"NextMalformed", "{\"myChapterDatas\": [", false, SceneEnum::Lobby},
                      WayOnCase{"RetryLoads", nullptr, true, SceneEnum::Ingame}),
    [](const ::testing::TestParamInfo<WayOnCase>& info) { return std::string(info.param.name); });

TEST_F(BattleControllerTest, TryAgainWithTheStageTextGoneReturnsToTheLobby) {
    Controller();
    Frames(1);
    Stage(1, 6, 1);
    // The waves were already loaded once, so the retry can fail here only because it reads the
    // text again.
    std::filesystem::remove_all(folder.Path() / "StageMode");
    gc->RetryStage();
    Frames(1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front(), SceneEnum::Lobby);
    // Chapter index 1 and stage index 6 are reported counted from 1.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "chapter 2, day 7"));
}

TEST_F(BattleControllerTest, ChoosingTheHomeAgainKeepsTheWavesAndHidesTheEarlierHome) {
    BaseSlot* first = Candidate("Home0");
    BaseSlot* second = Candidate("Home1");
    Controller({first, second}, true);
    // Replaces the empty positions that Controller filled in, in the order of the homes; the
    // camera has to end at the second one's x of 300.
    gc->homeCamPos = {{0, -100, 0}, {300, -200, 0}};
    GameObject* camera = engine.CreateObject("BoardCamera");
    gc->returnCam.emplace_back(camera->AddComponent<Camera>());
    Stage(0, 0, 3);
    Frames(1);
    ASSERT_EQ(manager->waveCnt, 0);
    EXPECT_TRUE(first->home_->ActiveSelf());
    // Start-up chose the first home and marked the other slot as a candidate.
    EXPECT_EQ(second->Owner().Tag(), "Attacker");
    Seconds(5);
    // The countdown is about 5 seconds in, so the single frame after SetHome does not reach its
    // next step and the text must stay the same. A restarted countdown would read 14.
    const std::string reading = respawn->text;

    gc->SetHome(1);
    Frames(1);
    EXPECT_EQ(gc->mainHome.Get(), second);
    EXPECT_FALSE(first->home_->ActiveSelf());
    EXPECT_TRUE(second->home_->ActiveSelf());
    EXPECT_EQ(first->Owner().Tag(), "Attacker");
    // The new home is a plain home again, not a marked candidate.
    EXPECT_EQ(second->Owner().Tag(), "IngameSlot");
    EXPECT_EQ(second->Owner().GetComponent<Sprite>()->color.ToHex(), "A0C4FFFF");
    // The former home takes on the candidates' mark, this colour together with the Attacker tag.
    EXPECT_EQ(first->Owner().GetComponent<Sprite>()->color.ToHex(), "FF5151FF");
    EXPECT_EQ(camera->LocalPosition().x, 300);
    EXPECT_EQ(gc->MainHome(), second->home_->GetComponent<MainTower>());
    // The countdown of wave 1 goes on, alone.
    EXPECT_EQ(manager->waveCnt, 0);
    // A countdown started beside the running one would make this 2 and count the seconds down
    // twice.
    EXPECT_EQ(gc->RunningRoutines(GameController::kWaitTime), 1);
    EXPECT_EQ(respawn->text, reading);
}

TEST_F(BattleControllerTest, AfterTheLastStageOfTheLastChapterNextGoesToTheLobby) {
    Controller();
    Frames(1);
    Stage(2, 9, 1);
    gc->ClearStage();
    EXPECT_EQ(clearText->text, "Clear Last Day");
    // No stage follows this one, so the lobby is the regular way on and no error is logged, unlike
    // the fallback for a stage that fails to load.
    gc->NextStage();
    Frames(1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front(), SceneEnum::Lobby);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "back to the lobby"));
}

TEST_F(BattleControllerTest, EveryResourceChangeRefreshesTheUpgradeButtonFromTheElixir) {
    MainTower* tower = BattleWithHome(0, 0);
    ASSERT_NE(tower, nullptr);
    GameObject* button = engine.CreateObject("UpgradeBtn");
    tower->upgradeBtn = button;
    ASSERT_EQ(tower->upCost, 20);

    // Written directly, so the button does not react yet. The coin change that follows has the 25
    // elixir compared with the price of 20 and shows the button; spending 10 leaves 15, too
    // little, and hides it.
    data->elixir = 25;
    gc->SetResource(ResourceEnum::Coin, 5);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FLOAT_EQ(data->elixir, 25);
    gc->SetResource(ResourceEnum::Elixir, -10);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_FLOAT_EQ(data->elixir, 15);
}

TEST_F(BattleControllerTest, HomeUpgradePricesRiseWithTheSquareOfTheLevel) {
    Controller();
    Frames(1);
    // 20 times the square of the level: level 3 costs 20 * 9 = 180.
    const int prices[] = {20, 80, 180, 320, 500};
    for (int level = 1; level <= 5; ++level) {
        // Refilled for each level, because the five prices add up to 1100.
        data->elixir = 1000;
        gc->MainLevelUp(level);
        EXPECT_FLOAT_EQ(data->elixir, 1000.0f - static_cast<float>(prices[level - 1]))
            << "level " << level;
    }
}

} // namespace
} // namespace mk::test
