// The battle scene as the game builds it, on the game's own boards and tables: every board
// reads, fits its chapter's map, and leads every active spawn point to the home; the start of
// a battle; the popups, the speed button and the pause on focus loss.

#include "scenes/IngameScene.h"
#include "battle/BoardText.h"
#include "battle/EnemyAlgorithm.h"
#include "battle/EnemyCreater.h"
#include "battle/EnemyManager.h"
#include "battle/GameController.h"
#include "battle/Map.h"
#include "battle/PauseBtn.h"
#include "battle/SeletBtn.h"
#include "battle/SpeedBtn.h"
#include "data/BackBg.h"
#include "data/DataManager.h"
#include "data/PopUpManager.h"
#include "data/SceneDataTables.h"
#include "platform/PrefsTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/ui/Label.h"
#include "towers/BaseSlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <string>
#include <vector>

namespace mk::test {
namespace {

// Runs the battle scene without the pre-loader: the constructor fills a DataManager by hand, and
// Battle() then picks a chapter, loads the scene and keeps its controller. A test that needs a
// different board calls OwnBoard() first, because the boards are read while the scene loads. Most
// checks go through scene paths, so renaming an object in the scene breaks them.
class BattleSceneTest : public ::testing::Test {
protected:
    // Seconds of game time for each frame, so the frame counts below convert easily: Frames(10) is
    // half a second, Frames(30) a second and a half and Frames(60) three seconds.
    static constexpr float kFrame = 0.05f;

    // Takes over the start-up steps that the inactive data object doesn't run. The resource root
    // is set first because the tables are loaded through it, and the log record is cleared so that
    // Log::Contains finds only what this test caused.
    BattleSceneTest() {
        Log::SetConsole(false);
        Log::ClearRecord();
        engine.GetResources().SetRoot(std::string(MERGEKEEP_SOURCE_DIR) + "/resources");
        GameObject* dataObject = engine.CreateObject("Data");
        dataObject->SetActive(false); // the instance, without its own start-up
        // LoadNow replaces the scene, and `data` must still point to a living component after it.
        dataObject->KeepAcrossLoads();
        engine.Scenes().Register(kIngameSceneIndex, "Ingame", BuildIngameScene);
        data = dataObject->AddComponent<DataManager>(store);
        const SceneDataResult tables =
            SceneDataTables::Read(engine.GetResources().LoadText(SceneDataTables::kResourcePath));
        EXPECT_TRUE(tables.Ok()) << tables.error;
        data->ApplySceneData(tables.tables);
        EXPECT_TRUE(data->InitTowerData());
        data->LoadClearStage();
    }
    ~BattleSceneTest() override { Log::SetConsole(true); }

    // The battle of stage 1 of `chapter`, built and started.
    void Battle(int chapter) {
        // The chapter counts from 0 and is set first, since InitWaveData is given only the stage:
        // Battle(0) plays stage 1 of chapter 1.
        data->selectChapter = chapter;
        ASSERT_TRUE(data->InitWaveData(0));
        engine.Scenes().LoadNow(kIngameSceneIndex);
        Frames(2);
        gc = GameController::instance;
        ASSERT_NE(gc, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(kFrame);
    }
    std::string Text(std::string_view path) const {
        GameObject* o = engine.Find(path);
        const Label* label = o ? o->GetComponent<Label>() : nullptr;
        return label ? label->text : "<none>";
    }
    // The game's texts in a folder of the test's own, with chapter `chapter`'s board replaced.
    void OwnBoard(int chapter, std::string_view text) {
        const std::filesystem::path source = std::string(MERGEKEEP_SOURCE_DIR) + "/resources";
        // Copied before the test's board is written: without an overwrite option,
        // std::filesystem::copy reports an error when the target file is already there.
        for (const char* part :
             {"boards", "StageMode", "SceneData.json", "TowerData.csv", "TowerCatalogue.txt", "ui"})
            std::filesystem::copy(source / part, folder.Path() / part,
                                  std::filesystem::copy_options::recursive);
        // Here `chapter` counts from 1 while ResourcePath counts from 0, so chapter 2 asks for
        // ResourcePath(1), which is boards/Chapter_2. The resource path has no extension, so it is
        // added for the file on disk.
        WriteFile(folder.Path() / (BoardText::ResourcePath(chapter - 1) + ".txt"), text);
        engine.GetResources().SetRoot(folder.Path());
    }
    // Reads a board straight from its text, with `chapter` counted from 0, unlike OwnBoard. This
    // gives the tests expected values that don't come from the built scene. The checks are EXPECT
    // because an ASSERT can't be used in a function that returns a value.
    BoardText Board(int chapter) {
        const std::string path = BoardText::ResourcePath(chapter);
        const Loaded<std::string> text = engine.GetResources().Load(path);
        EXPECT_TRUE(text.Ok()) << text.error;
        Loaded<BoardText> board = BoardText::Read(text.value, path);
        EXPECT_TRUE(board.Ok()) << board.error;
        return board.value;
    }

    // Members are destroyed in reverse order, so the engine and its objects go before the store
    // and the folder they work with. Keep the engine declared after both.
    TempFolder folder;
    MemoryPrefsStore store;
    Engine engine;
    // Owned by the engine's "Data" object; this is only a view of it.
    DataManager* data = nullptr;
    // Null until Battle() has loaded the scene.
    GameController* gc = nullptr;
};

// Builds all chapters one after another on the same engine and compares each scene with the board
// text read separately, so a spawn point, route or floor left over from the chapter before would
// show up as a mismatch.
TEST_F(BattleSceneTest, EveryBoardFitsItsMapAndLeadsEverySpawnPointToTheHome) {
    for (int chapter = 0; chapter < DataManager::kChapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter + 1));
        const BoardText board = Board(chapter);
        EXPECT_EQ(board.width, data->mapSize[static_cast<size_t>(chapter)].x);
        EXPECT_EQ(board.height, data->mapSize[static_cast<size_t>(chapter)].y);
        // Each home needs a camera position of its own, and the first home is the one the routes
        // lead to when the battle starts.
        EXPECT_EQ(board.homeCamPos.size(), board.homes.size());
        EXPECT_EQ(board.target, board.homes.front());

        Battle(chapter);
        // The record is not cleared between chapters, so these two checks cover every battle built
        // so far in the loop.
        EXPECT_FALSE(Log::Contains(LogLevel::Error, "no route"));
        EXPECT_FALSE(Log::Contains(LogLevel::Error, "board"));
        const EnemyManager* em = EnemyManager::instance;
        ASSERT_NE(em, nullptr);
        const int used = em->createrCountArr[static_cast<size_t>(chapter)];
        EXPECT_EQ(used, static_cast<int>(board.spawns.size()));
        // The scene holds a fixed row of spawn points and a board uses the first `used` of them.
        // With two spawns on the board, points 0 and 1 are active and the others must be inactive.
        for (int i = 0; i < static_cast<int>(em->creater_.size()); ++i) {
            const EnemyCreater* spawn = em->creater_[static_cast<size_t>(i)].Get();
            ASSERT_NE(spawn, nullptr);
            EXPECT_EQ(spawn->Owner().ActiveSelf(), i < used) << "spawn " << i;
            // board.spawns has entries only for the points in use, so an unused one must not reach
            // the lookups below.
            if (i >= used)
                continue;
            // ASSERT, because front() and back() on an empty route are undefined.
            ASSERT_TRUE(spawn->HasRoute()) << "spawn " << i;
            const Vector3 start = spawn->enemyRoute.front();
            const Vector3 end = spawn->enemyRoute.back();
            EXPECT_EQ(start.x, CellCentre(board.spawns[static_cast<size_t>(i)]).x);
            EXPECT_EQ(start.y, CellCentre(board.spawns[static_cast<size_t>(i)]).y);
            EXPECT_EQ(end.x, CellCentre(board.target).x) << "spawn " << i;
            EXPECT_EQ(end.y, CellCentre(board.target).y) << "spawn " << i;
            // Every step of the route is a road cell next to the one before.
            for (size_t p = 1; p < spawn->enemyRoute.size(); ++p) {
                // Turns a route point back into a cell. Rounding absorbs small float errors: a
                // quotient of 2.9999 gives cell 3, where a plain cast would give 2.
                const GridCell cell{
                    static_cast<int>(std::lround(spawn->enemyRoute[p].x / kCellSize)),
                    static_cast<int>(std::lround(spawn->enemyRoute[p].y / kCellSize))};
                EXPECT_FALSE(board.IsWall(cell)) << "spawn " << i << " step " << p;
                const Vector3 d = spawn->enemyRoute[p] - spawn->enemyRoute[p - 1];
                // The sum of both distances is one cell for a straight step and two for a diagonal
                // one, so diagonals fail. The extra one percent allows for float rounding.
                EXPECT_LE(std::abs(d.x) + std::abs(d.y), kCellSize * 1.01f);
            }
        }
        // The floor is laid for the largest board; only the chapter's own cells stay.
        int shown = 0;
        // For a board of 8 x 12 cells, exactly 96 pieces must be active.
        for (GameObject* piece : engine.Find("/Board/Floor")->Children())
            shown += piece->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, board.width * board.height);
    }
}

// Battle() has run only two frames, a tenth of a second, so this is the state during the first
// countdown: the countdown object is shown and the wave object is still hidden.
TEST_F(BattleSceneTest, ABattleStartsWithTheDayTheFirstWaveAndItsCountdown) {
    Battle(0);
    EXPECT_EQ(Text("/UI/TopBar/Day"), "DAY 1");
    EXPECT_EQ(Text("/UI/TopBar/Wave"), "1/" + std::to_string(data->waveDatatList.size()));
    EXPECT_EQ(Text("/UI/Elixir/Amount"), "10");
    EXPECT_TRUE(engine.Find("/UI/TopBar/CountdownObject")->ActiveSelf());
    EXPECT_FALSE(engine.Find("/UI/TopBar/WaveObject")->ActiveSelf());
    EXPECT_NE(gc->MainHome(), nullptr);
    EXPECT_FLOAT_EQ(gc->ReturnCameraMagnification(), 1.0f);
    // One home on this board: the home chooser stays closed.
    EXPECT_EQ(PopUpManager::instance->openPopNum, -1);
}

TEST_F(BattleSceneTest, LosingTheFocusPausesTheBattleButNotOverAResult) {
    Battle(0);
    engine.GetInput().PushFocusLost();
    Frames(1);
    PopUpManager* pm = PopUpManager::instance;
    EXPECT_EQ(pm->openPopNum, static_cast<int>(IngamePop::QuitPop));
    EXPECT_EQ(engine.GetTime().timeScale, 0);
    // Three seconds of frames pass between the two readings. An unchanged text proves that the
    // time scale of 0 really stops the countdown, and not only that the number was set.
    const std::string reading = Text("/UI/TopBar/CountdownObject/Respawn");
    Frames(60);
    EXPECT_EQ(Text("/UI/TopBar/CountdownObject/Respawn"), reading);

    // Closes the quit popup and gives it half a second, so the second half of the test starts from
    // a running battle with the time scale back at 1.
    pm->ClickBackButton();
    Frames(10);
    pm->SetPopUpState(static_cast<int>(IngamePop::FailResultPop), true);
    Frames(10);
    engine.GetInput().PushFocusLost();
    Frames(1);
    // The quit popup must not replace the result, and the time scale must stay at 1.
    EXPECT_EQ(pm->openPopNum, static_cast<int>(IngamePop::FailResultPop));
    EXPECT_EQ(engine.GetTime().timeScale, 1);
}

TEST_F(BattleSceneTest, TheBackKeyPausesResumesAndLeavesAResultAlone) {
    Battle(0);
    PopUpManager* pm = PopUpManager::instance;
    engine.GetInput().PushBack();
    Frames(1);
    EXPECT_EQ(pm->openPopNum, static_cast<int>(IngamePop::QuitPop));
    EXPECT_EQ(engine.GetTime().timeScale, 0);
    // The same key now closes the popup it opened. The frames after it give the popup time to
    // slide out before IsShown is checked.
    engine.GetInput().PushBack();
    Frames(30);
    EXPECT_FALSE(pm->IsShown(static_cast<int>(IngamePop::QuitPop)));
    EXPECT_EQ(engine.GetTime().timeScale, 1);

    pm->SetPopUpState(static_cast<int>(IngamePop::ClearResultPop), true);
    Frames(10);
    engine.GetInput().PushBack();
    Frames(30);
    EXPECT_EQ(pm->openPopNum, static_cast<int>(IngamePop::ClearResultPop));
    EXPECT_TRUE(pm->IsShown(static_cast<int>(IngamePop::ClearResultPop)));
}

// A finished battle keeps its result: neither a tap beside the popup nor the pause button
// takes it away (the board would be left with nothing to tap). The quit popup still closes.
TEST_F(BattleSceneTest, AResultStaysOverATapBesideItAndThePauseButton) {
    Battle(0);
    PopUpManager* pm = PopUpManager::instance;
    BackBg* dim = engine.Find("/UI/BackBg")->GetComponent<BackBg>();
    PauseBtn* pause = engine.Find("/UI/TopBar/PauseBtn")->GetComponent<PauseBtn>();
    // The first result is not closed before the second opens, so the second pass also covers one
    // result taking over from another.
    for (IngamePop result : {IngamePop::FailResultPop, IngamePop::ClearResultPop}) {
        pm->SetPopUpState(static_cast<int>(result), true);
        Frames(10);
        dim->OnTap();
        pause->OnTap();
        Frames(30);
        EXPECT_EQ(pm->openPopNum, static_cast<int>(result));
        EXPECT_TRUE(pm->IsShown(static_cast<int>(result)));
        EXPECT_EQ(engine.GetTime().timeScale, 1);
    }
    // Opened directly, since the loop has just shown that the pause button does nothing while a
    // result is up.
    pm->SetPopUpState(static_cast<int>(IngamePop::QuitPop), true);
    Frames(10);
    dim->OnTap();
    Frames(30);
    EXPECT_FALSE(pm->IsShown(static_cast<int>(IngamePop::QuitPop)));
}

TEST_F(BattleSceneTest, ABoardThatDoesNotReadStopsTheGameNamingTheFault) {
    OwnBoard(2, "camera 0 0 0\nboard\n0.H\n0.?\n");

    // Battle() is not used because it expects a GameController at the end. No chapter is chosen
    // either, here or in the next test, yet faults in chapters 2 and 3 are both found: the check
    // is not limited to the chapter about to be played.
    ASSERT_TRUE(data->InitWaveData(0));
    engine.Scenes().LoadNow(kIngameSceneIndex);
    Frames(2);
    EXPECT_TRUE(data->StartUpFailed());
    EXPECT_EQ(data->StartUpError(), "boards/Chapter_2: line 4: unknown cell '?'");
    EXPECT_EQ(engine.Find("/Board"), nullptr); // no half-built battle
}

TEST_F(BattleSceneTest, ABoardNotOfItsChaptersMapSizeStopsTheGame) {
    // This board reads well, with a spawn, a road and a home; only its size is wrong, so the
    // message must come from the comparison with the map size.
    OwnBoard(3, "camera 0 0 0\nboard\n#0#\n#.#\n#H#\n");

    ASSERT_TRUE(data->InitWaveData(0));
    engine.Scenes().LoadNow(kIngameSceneIndex);
    Frames(2);
    EXPECT_EQ(data->StartUpError(),
              "boards/Chapter_3: the board is 3 x 3 cells, the chapter's map size is 12 x 16");
    EXPECT_EQ(engine.Find("/Board"), nullptr);
}

TEST_F(BattleSceneTest, ABoardWithTwoHomesOffersTheChoiceAndKeepsTheBattleGoing) {
    // Two homes need two camera lines. The second one's x of 100 is what the camera must show
    // after Home1 is chosen.
    OwnBoard(1, "camera 0 0 -100\n"
                "camera 1 100 -150\n"
                "board\n"
                "##0#####\n"
                "#o.....#\n"
                "#o.ooo.#\n"
                "#h.ooH.#\n"
                "########\n"
                "########\n" // rock to chapter 1's map size, 8 x 12
                "########\n"
                "########\n"
                "########\n"
                "########\n"
                "########\n"
                "########\n");
    Battle(0);
    PopUpManager* pm = PopUpManager::instance;
    EXPECT_EQ(pm->openPopNum, static_cast<int>(IngamePop::CommonPop));
    EXPECT_EQ(gc->mainHome->Owner().Name(), "Home0");
    // A copy, so that the route from before the choice can be compared with the one after it.
    const std::vector<Vector3> route = EnemyManager::instance->creater_[0]->enemyRoute;
    Frames(30); // a second and a half of countdown
    // Read just before the tap. If the choice started the countdown again, the text would jump
    // back by the second and a half already counted.
    const std::string reading = Text("/UI/TopBar/CountdownObject/Respawn");

    engine.Find("/UI/Popups/CommonPop/SeletBtn1")->GetComponent<SeletBtn>()->OnTap();
    Frames(1);
    EXPECT_EQ(gc->mainHome->Owner().Name(), "Home1");
    EXPECT_FALSE(engine.Find("/Board/Cells/Home0")->GetComponent<BaseSlot>()->home_->ActiveSelf());
    EXPECT_TRUE(engine.Find("/Board/Cells/Home1")->GetComponent<BaseSlot>()->home_->ActiveSelf());
    EXPECT_EQ(engine.Find("/BoardCameraRoot/BoardCamera")->LocalPosition().x, 100);
    // The countdown of wave 1 goes on; nothing is set up again.
    EXPECT_EQ(Text("/UI/TopBar/CountdownObject/Respawn"), reading);
    // A second wait routine would mean that the battle's start had run twice and two countdowns
    // were racing.
    EXPECT_EQ(gc->RunningRoutines(GameController::kWaitTime), 1);
    EXPECT_EQ(EnemyManager::instance->waveCnt, 0);
    EXPECT_EQ(EnemyManager::instance->creater_[0]->enemyRoute.size(), route.size());
    Frames(20);
    EXPECT_FALSE(pm->IsShown(static_cast<int>(IngamePop::CommonPop)));
}

// The speed lives in gameSpeed, apart from the timeScale that pausing sets to 0, and the chosen
// value is kept in the store.
TEST_F(BattleSceneTest, SpeedButtonSwitchesTheGameSpeedAndIsRemembered) {
    Battle(0);
    SpeedBtn* speed = engine.Find("/UI/TopBar/SpeedBtn")->GetComponent<SpeedBtn>();
    EXPECT_EQ(engine.GetTime().gameSpeed, 1);
    speed->OnTap();
    EXPECT_EQ(engine.GetTime().gameSpeed, 2);
    EXPECT_EQ(Text("/UI/TopBar/SpeedBtn/Caption"), "x2");
    EXPECT_EQ(store.GetInt(SpeedBtn::kGameSpeedKey), 2);
    // The pause and the popups' time scale leave the speed alone.
    engine.GetTime().timeScale = 0;
    PopUpManager::instance->ClickBackButton();
    EXPECT_EQ(engine.GetTime().gameSpeed, 2);

    // Leaving the battle goes back to x1; the next battle starts at x2 again.
    engine.Destroy(&speed->Owner());
    Frames(1);
    EXPECT_EQ(engine.GetTime().gameSpeed, 1);
    EXPECT_EQ(SpeedBtn::StoredSpeed(), 2);
    // A stored number that is not one of the button's speeds falls back to 1, so 7 reads as x1
    // while the 2 above was returned as it was.
    store.SetInt(SpeedBtn::kGameSpeedKey, 7);
    EXPECT_EQ(SpeedBtn::StoredSpeed(), 1);
}

} // namespace
} // namespace mk::test
