/*
 * Runs the wave scheduler on a small board and checks when enemies appear, at which spawn point,
 * and when the next wave follows. Board, battle and waves are built in that order; SetStage then
 * prepares the first wave and CreateEnemy starts its spawning. From there frames drive the clock
 * and the tests kill enemies by hand. A wave ends when none of its enemies is left and its
 * spawning routine is over, whichever comes last, and waveCnt then moves on.
 */
#include "battle/EnemyManager.h"

#include "EnemyBoard.h"
#include "app/SceneDump.h"
#include "data/BaseLabel.h"
#include "data/UIManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace mk::test {
namespace {

// An enemy as it appeared: its spawn number, spawn point and game seconds from the start of
// spawning.
struct Appearance {
    int index;
    int spawn;
    double at;
};

class EnemyManagerTest : public EnemyBoard {
protected:
    // Up to three spawn cells on the left, the target on the right.
    void Build(int spawnPoints, const std::vector<std::vector<EnemyData>>& waves) {
        // Rows are listed top first, so the target in the last row is cell (3, 0), and the resize
        // below keeps the lowest spawn cells.
        BuildBoard({{"S...", "S...", "S..T"}});
        std::vector<GridCell> cells = {{0, 0}, {0, 1}, {0, 2}};
        cells.resize(static_cast<size_t>(spawnPoints));
        BuildBattle(cells);
        SetWaves(waves);
    }

    // Runs `seconds` of spawning, noting every enemy as it appears.
    std::vector<Appearance> Watch(float seconds, double* routineEnd = nullptr) {
        std::vector<Appearance> seen;
        std::vector<const EnemyBase*> known;
        const double start = Now();
        // One look per frame, the first before any frame runs, so an enemy placed at once is noted
        // at 0 s. The added half rounds the frame count: 2 s at 0.02 s a frame gives 100 frames
        // and 101 looks.
        for (int i = 0; i <= static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            for (size_t s = 0; s < spawns.size(); ++s) {
                for (GameObject* child : spawns[s]->Owner().Children()) {
                    const auto* e = child->GetComponent<EnemyBase>();
                    if (e && std::find(known.begin(), known.end(), e) == known.end()) {
                        known.push_back(e);
                        seen.push_back({e->myIndex, static_cast<int>(s), Now() - start});
                    }
                }
            }
            // Written once, at the first look that finds spawning over; the caller passes a
            // negative value to mark the time as not yet known.
            if (routineEnd && *routineEnd < 0 && !manager->IsSpawning())
                *routineEnd = Now() - start;
            Frames(1);
        }
        return seen;
    }

    // LiveEnemies hands back a list of its own, so enemies that leave their spawn point as they
    // die do not upset the loop.
    void KillAll() {
        for (EnemyBase* e : LiveEnemies())
            e->TakeDamage(e->hp_);
    }
};

struct TimelineCase {
    std::string name;
    int spawnPoints;
    std::vector<EnemyData> groups;
    std::vector<Appearance> expected;
    double routineEnd;
};

TEST_F(EnemyManagerTest, SpawnTimelineTakesSpawnPointsInTurnWithTheirPauses) {
    // An enemy waits its group's start delay before it appears and the interval after it; once the
    // last spawn point has had its turn, 2 seconds more pass. In the first case enemy 1 comes at 1
    // + 0.5 + 1 = 2.5 s, enemy 2 at 2.5 + 0.5 + 2 + 1 = 6 s, and enemy 3, from the second group
    // without a delay, at 6.5 s.
    const std::vector<TimelineCase> cases = {
        {"two spawn points, two groups",
         2,
         {Group(3, 1, 0.5f), Group(2, 0, 1)},
         {{0, 0, 1}, {1, 1, 2.5}, {2, 0, 6}, {3, 1, 6.5}, {4, 0, 9.5}},
         10.5},
        {"one spawn point: a pause after every enemy",
         1,
         {Group(3, 0.5f, 1)},
         {{0, 0, 0.5}, {1, 0, 4}, {2, 0, 7.5}},
         10.5},
        {"the turn runs on across groups",
         3,
         {Group(2, 0, 1), Group(2, 0, 1)},
         {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 0, 5}},
         6},
    };
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.spawnPoints, {c.groups});
        manager->SetStage();
        manager->CreateEnemy();
        int total = 0;
        for (const EnemyData& g : c.groups)
            total += g.myCount;
        EXPECT_EQ(manager->CheckEnemy(), total) << "the whole wave counts from the start";
        double end = -1;
        // Watching one second past the expected end lets a surplus enemy show up in the count.
        const std::vector<Appearance> seen = Watch(static_cast<float>(c.routineEnd) + 1, &end);
        ASSERT_EQ(seen.size(), c.expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].index, c.expected[i].index) << "enemy " << i;
            EXPECT_EQ(seen[i].spawn, c.expected[i].spawn) << "enemy " << i;
            EXPECT_NEAR(seen[i].at, c.expected[i].at, 0.03) << "enemy " << i;
        }
        EXPECT_NEAR(end, c.routineEnd, 0.03);
        EXPECT_FALSE(manager->waveSet);
        // Tear this case's scene down for the next.
        for (GameObject* root : engine.Tree().Roots())
            if (root->Name() != "Data" && root->Name() != "Controller" &&
                root->Name() != "Algorithm")
                engine.Destroy(root);
        // spawns holds plain pointers to the destroyed spawn points and BuildBattle only appends,
        // so without this the next case would watch dead objects.
        spawns.clear();
        Frames(1);
    }
}

// Three spawn points exist but the chapter is told to use two, and waveCnt starts from a stale 5.
// The set-up has to switch the third point off and bring the count back to 0, the first wave.
TEST_F(EnemyManagerTest, StageSetUpUsesTheChaptersSpawnPointsAndStartsAtWaveOne) {
    Build(3, {{Group(1, 0, 0)}, {Group(1, 0, 0)}});
    manager->createrCountArr = {2};
    manager->waveCnt = 5;
    manager->SetStage();
    EXPECT_TRUE(spawns[0]->Owner().ActiveSelf());
    EXPECT_TRUE(spawns[1]->Owner().ActiveSelf());
    EXPECT_FALSE(spawns[2]->Owner().ActiveSelf());
    EXPECT_EQ(spawns[1]->Owner().Position(), CellCentre({0, 1}));
    EXPECT_EQ(spawns[1]->enemyRoute.back(), CellCentre({3, 0}));
    EXPECT_EQ(manager->waveCnt, 0);
    EXPECT_TRUE(manager->waveSet);
    // The first wave's single group is loaded, yet the dump below still reads 0 enemies, because
    // they are counted when CreateEnemy runs.
    EXPECT_EQ(manager->myEnemyData.size(), 1u);
    DumpWriter dumpState;
    manager->DumpState(dumpState);
    nlohmann::json dump = SceneDump::State(dumpState);
    EXPECT_EQ(dump["waveCnt"], 0);
    EXPECT_EQ(dump["waveSet"], true);
    EXPECT_EQ(dump["CheckEnemy"], 0);
}

// With one spawn point the two enemies come at 0 s and 2.5 s, and the last interval and pause end
// at 5 s, inside the 6 seconds waited.
TEST_F(EnemyManagerTest, NextWaveComesWhenTheLastEnemyDiesAfterSpawning) {
    Build(1, {{Group(2, 0, 0.5f)}, {Group(1, 0, 0)}, {Group(1, 0, 0)}});
    manager->SetStage();
    manager->CreateEnemy();
    Seconds(6); // both spawned, routine over
    ASSERT_FALSE(manager->IsSpawning());
    std::vector<EnemyBase*> live = LiveEnemies();
    ASSERT_EQ(live.size(), 2u);
    live[0]->TakeDamage(100);
    EXPECT_EQ(manager->waveCnt, 0);
    EXPECT_EQ(manager->CheckEnemy(), 1);
    live[1]->TakeDamage(100);
    EXPECT_EQ(manager->waveCnt, 1);
    EXPECT_TRUE(manager->waveSet);
    // A request while the next wave waits for its spawning is refused.
    manager->SetWave();
    EXPECT_EQ(manager->waveCnt, 1);
}

// The reverse order of the test above: the last death comes while the routine still waits, so the
// routine has to ask for the next wave again when it ends.
TEST_F(EnemyManagerTest, AWaveThatDiesOutDuringTheLastWaitStillEnds) {
    Build(1, {{Group(1, 0, 1)}, {Group(1, 0, 0)}});
    manager->SetStage();
    manager->CreateEnemy();
    Seconds(0.5f);
    KillAll(); // during the spawn interval: the request is refused for now
    EXPECT_EQ(manager->CheckEnemy(), 0);
    EXPECT_EQ(manager->waveCnt, 0);
    Seconds(2.4f); // the interval and the 2-second pause end at 3 s
    EXPECT_EQ(manager->waveCnt, 0);
    Seconds(0.2f);
    EXPECT_EQ(manager->waveCnt, 1);
    EXPECT_TRUE(manager->waveSet);
}

// No death can bring the next wave here, so the routine's own end must. The second wave's group
// has a start delay of 1 second but a count of 0, and one frame is enough: the delay is waited per
// enemy, not per group.
TEST_F(EnemyManagerTest, AWaveWithoutEnemiesEndsWhenItsSpawningEnds) {
    Build(1, {{}, {Group(0, 1, 1)}, {Group(1, 0, 0)}});
    manager->SetStage();
    manager->CreateEnemy();
    Frames(1);
    EXPECT_EQ(manager->waveCnt, 1);
    manager->CreateEnemy();
    Frames(1);
    EXPECT_EQ(manager->waveCnt, 2);
}

TEST_F(EnemyManagerTest, WavesCountUpOnTheLabelAndAfterTheLastTheStageStaysCleared) {
    Build(1, {{Group(1, 0, 0)}, {Group(1, 0, 0)}, {Group(1, 0, 0)}});
    engine.CreateObject("UI")->AddComponent<UIManager>();
    GameObject* waveText = engine.CreateObject("WaveText");
    Label* label = waveText->AddComponent<Label>();
    waveText->AddComponent<BaseLabel>()->uiState = UIState::Wave;
    Frames(1); // the label registers
    manager->SetStage();
    for (int wave = 0; wave < 3; ++wave) {
        ASSERT_EQ(manager->waveCnt, wave);
        EXPECT_EQ(label->text, std::to_string(wave + 1) + "/3");
        manager->CreateEnemy();
        // The routine ends after its 2-second pause, so by 2.5 s KillAll ends the wave at once.
        Seconds(2.5f);
        KillAll();
    }
    EXPECT_EQ(manager->waveCnt, 3);
    // waveCnt is one past the last wave's index now, and the label stays on the last wave instead
    // of reading 4/3.
    EXPECT_EQ(label->text, "3/3");
    EXPECT_TRUE(manager->waveSet);
    manager->SetWave();
    manager->CheckEnemy(0);
    EXPECT_EQ(manager->waveCnt, 3);
}

TEST_F(EnemyManagerTest, ASpawnPointWithoutARouteTakesNoTurnAndSaysSo) {
    // A wall column cuts both spawn points off from the target.
    BuildBoard({{"S.#.", "..#T", "S.#."}});
    BuildBattle({{0, 0}, {0, 2}});
    manager->createrCountArr = {2};
    SetWaves({{Group(3, 0, 0)}, {Group(1, 0, 0)}});
    manager->SetStage();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Spawn0"));
    // The message counts chapters from 1, so chapter index 0 is reported as chapter 1.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "chapter 1"));
    EXPECT_FALSE(spawns[0]->HasRoute());
    manager->CreateEnemy();
    EXPECT_EQ(manager->CheckEnemy(), 0) << "nothing can be placed, nothing is counted";
    Frames(1);
    EXPECT_EQ(manager->waveCnt, 1) << "the stage goes on";
    EXPECT_TRUE(LiveEnemies().empty());
}

TEST_F(EnemyManagerTest, SpawnPointsWithARouteShareTheWave) {
    BuildBoard({{"S..T", "####", "S..."}});
    BuildBattle({{0, 0}, {0, 2}});
    manager->createrCountArr = {2};
    EnemyData tanks = Group(3, 0, 0);
    tanks.myType = EnemyType::Tank;
    SetWaves({{tanks}});
    manager->SetStage();
    ASSERT_FALSE(spawns[0]->HasRoute());
    ASSERT_TRUE(spawns[1]->HasRoute());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Spawn0"));
    manager->CreateEnemy();
    EXPECT_EQ(manager->CheckEnemy(), 3);
    // Spawn1 makes up the whole turn alone, so the 2-second pause follows each enemy: they come at
    // 0, 2 and 4 s, and the routine ends at 6 s.
    Seconds(7);
    EXPECT_EQ(spawns[1]->Owner().Children().size(), 3u);
    EXPECT_TRUE(spawns[0]->Owner().Children().empty());
    for (const EnemyBase* e : LiveEnemies())
        EXPECT_EQ(e->picture->spriteName, "Enemy_Tank") << "the picture shows the group's kind";
    KillAll();
    EXPECT_EQ(manager->waveCnt, 1);
}

// A board that lost its data object (a scene being torn down, a tool): the stage has no waves
// and no spawn point, and setting it up clears it instead of reading a missing object.
TEST(EnemyManagerAlone, WithoutADataObjectTheStageHasNoWavesAndNoSpawnPoint) {
    Log::SetConsole(false);
    Engine engine;
    auto* manager = engine.CreateObject("Enemies")->AddComponent<EnemyManager>();
    GameObject* spawn = engine.CreateObject("Spawn0");
    manager->creater_.emplace_back(spawn->AddComponent<EnemyCreater>());
    // One spawn point is announced for the first chapter, but without data there is no chapter to
    // use it in, so SetStage has to switch it off.
    manager->createrCountArr = {1};
    ASSERT_EQ(DataManager::instance, nullptr);
    EXPECT_EQ(manager->WaveCount(), 0);
    manager->SetStage();
    EXPECT_FALSE(spawn->ActiveSelf());
    EXPECT_EQ(manager->waveCnt, 0);
    EXPECT_TRUE(manager->waveSet) << "the stage stays cleared";
    Log::SetConsole(true);
}

} // namespace
} // namespace mk::test
