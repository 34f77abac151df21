#include "battle/EnemyBase.h"

#include "EnemyBoard.h"
#include "app/SceneDump.h"
#include "data/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/DumpWriter.h"
#include "platform/ui/Color.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace mk::test {
namespace {

// One cell a second.
constexpr float kCellPerSecond = kCellSize;
// A spawned enemy takes its first step in the frame after it starts: allow one frame's walk.
constexpr float kOneStep = kCellPerSecond * EnemyBoard::kFrame + 0.5f;

class EnemyBaseTest : public EnemyBoard {
protected:
    // A straight corridor of five cells, from (0, 0) to the target (4, 0).
    void SetUp() override {
        BuildBoard({{"S...T"}});
        BuildBattle({{0, 0}});
        spawns[0]->SetEnemyRoute();
        manager->createCount = 5; // a wave under way, far from its end
        manager->waveSet = true;
    }

    EnemyBase* Spawn(int idx, float hp = 10, float speed = kCellPerSecond) {
        spawns[0]->CreatorEnemy(idx, hp, speed);
        for (EnemyBase* e : LiveEnemies())
            if (e->myIndex == idx)
                return e;
        return nullptr;
    }

    CountingTower* PlaceTower(GridCell cell, float hp) {
        GameObject* o = engine.Instantiate(kCountingTowerTemplate);
        o->SetPosition(CellCentre(cell));
        auto* t = o->GetComponent<CountingTower>();
        t->towerHP = hp;
        return t;
    }

    // Game seconds (from now) at which the tower's health changed, over `seconds`.
    std::vector<double> FightTimes(CountingTower& t, float seconds) {
        std::vector<double> times;
        const double start = Now();
        size_t seen = t.changes.size();
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            Frames(1);
            for (; seen < t.changes.size(); ++seen)
                times.push_back(Now() - start);
        }
        return times;
    }
};

TEST_F(EnemyBaseTest, SpawnResetShowsAFullBarWithoutEffects) {
    EnemyBase* e = Spawn(3, 25, 50);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->myIndex, 3);
    EXPECT_EQ(e->hp_, 25);
    EXPECT_EQ(e->maxHp, 25);
    EXPECT_EQ(e->startSpeed, 50);
    EXPECT_TRUE(e->isHit);
    EXPECT_FALSE(e->isDeath);
    EXPECT_EQ(e->pointNum, 0);
    EXPECT_FLOAT_EQ(e->hpBar->Value(), 1);
    EXPECT_TRUE(e->hpBar->Enabled());
    EXPECT_TRUE(e->picture->Enabled());
    EXPECT_EQ(e->effectArr[EnemyBase::kHitFx]->PlayCount(), 0);
    EXPECT_EQ(e->Owner().Parent(), &spawns[0]->Owner());
    EXPECT_EQ(e->Owner().Position(), CellCentre({0, 0}));

    // Scripts read the enemy's state under these names.
    DumpWriter dumpState;
    e->DumpState(dumpState);
    nlohmann::json dump = SceneDump::State(dumpState);
    EXPECT_EQ(dump["hp_"], 25);
    EXPECT_EQ(dump["maxHp"], 25);
    EXPECT_EQ(dump["pointNum"], 0);
    EXPECT_EQ(dump["isSlow"], false);
    EXPECT_EQ(dump["isPoison"], false);
    EXPECT_EQ(dump["poisonCount"], 0);
    EXPECT_EQ(dump["speedPer"], 1);
    EXPECT_EQ(dump["isDeath"], false);
    EXPECT_EQ(dump["isGoal"], false);
    EXPECT_TRUE(dump["target"].is_null());
}

TEST_F(EnemyBaseTest, AHitSoundsAndShowsButTheSpawnResetDoesNot) {
    GameObject* player = engine.CreateObject("Sound");
    auto* source = player->AddComponent<AudioSource>();
    auto* sound = player->AddComponent<SoundManager>(data->Prefs(), source);
    sound->effectSound = {"Click", "Hit"};
    data->soundManager = sound;
    auto& audio = static_cast<RecordingAudioBackend&>(engine.Audio());
    audio.Clear();

    EnemyBase* e = Spawn(0, 10);
    EXPECT_TRUE(audio.Calls().empty());
    e->TakeDamage(3);
    ASSERT_EQ(audio.Calls().size(), 1u);
    EXPECT_EQ(audio.Calls()[0].clip, "Hit");
    EXPECT_EQ(audio.Calls()[0].volume, 0.5f);
    EXPECT_EQ(e->effectArr[EnemyBase::kHitFx]->PlayCount(), 1);
    EXPECT_FLOAT_EQ(e->hpBar->Value(), 0.7f);
    EXPECT_FALSE(e->isDeath);
}

TEST_F(EnemyBaseTest, WalksTheRouteAndStaysAtTheGoal) {
    EnemyBase* e = Spawn(0);
    Seconds(2);
    EXPECT_NEAR(e->Owner().Position().x, 2 * kCellSize, kOneStep);
    EXPECT_EQ(e->Owner().Position().y, 0);
    EXPECT_FALSE(e->isGoal);
    Seconds(2.5f);
    EXPECT_TRUE(e->isGoal);
    EXPECT_EQ(e->pointNum, 4);
    const Vector3 goal = e->Owner().Position();
    EXPECT_LE(Distance(goal, CellCentre({4, 0})), e->nextDis);
    Seconds(3);
    EXPECT_EQ(e->Owner().Position(), goal);
    EXPECT_EQ(manager->CheckEnemy(), 5) << "reaching the goal never lowers the count";
}

TEST_F(EnemyBaseTest, DiesOnceAndIsBackInThePoolHalfASecondLater) {
    EnemyBase* e = Spawn(0, 10);
    const size_t parked = pools->enemyObjectQueue.size();
    e->TakeDamage(10);
    e->TakeDamage(10); // a second lethal hit in the same frame
    EXPECT_TRUE(e->isDeath);
    EXPECT_FALSE(e->isHit);
    EXPECT_EQ(e->hp_, -10);
    EXPECT_EQ(manager->CheckEnemy(), 4);
    EXPECT_EQ(e->effectArr[EnemyBase::kDeathFx]->PlayCount(), 1);
    EXPECT_EQ(e->effectArr[EnemyBase::kHitFx]->PlayCount(), 2);
    EXPECT_FALSE(e->picture->Enabled()) << "only the death burst shows";
    Seconds(0.46f);
    EXPECT_TRUE(e->Owner().ActiveSelf());
    Seconds(0.06f);
    EXPECT_FALSE(e->Owner().ActiveSelf());
    EXPECT_EQ(e->Owner().Parent(), pools->enemyTF.Get());
    EXPECT_EQ(pools->enemyObjectQueue.size(), parked + 1);
    EXPECT_EQ(manager->CheckEnemy(), 4);
}

TEST_F(EnemyBaseTest, FightsATowerOncePerSecondUntilItHasNoHealthThenWalksOn) {
    CountingTower* t = PlaceTower({3, 0}, 3);
    EnemyBase* e = Spawn(0);
    // Contact comes when the trigger reaches the tower's body, a little before 2 s.
    Seconds(1.8f);
    ASSERT_TRUE(t->changes.empty());
    const std::vector<double> times = FightTimes(*t, 5);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 1, 0.03);
    EXPECT_NEAR(times[2] - times[1], 1, 0.03);
    EXPECT_EQ(t->towerHP, 0);
    EXPECT_EQ(t->changes, (std::vector<float>{-1, -1, -1}));
    EXPECT_FALSE(e->target);
    // It stood still while fighting and walked on after: it is past the tower by now.
    EXPECT_GT(e->Owner().Position().x, 3 * kCellSize);
}

TEST_F(EnemyBaseTest, StandsStillWhileFighting) {
    CountingTower* t = PlaceTower({3, 0}, 100);
    EnemyBase* e = Spawn(0);
    Seconds(2.5f);
    ASSERT_TRUE(e->target == t);
    const Vector3 at = e->Owner().Position();
    Seconds(2);
    EXPECT_EQ(e->Owner().Position(), at);
    // The tower goes away: the contact ends and the enemy walks on.
    t->Owner().SetActive(false);
    Seconds(0.5f);
    EXPECT_FALSE(e->target);
    EXPECT_GT(e->Owner().Position().x, at.x);
}

TEST_F(EnemyBaseTest, AnEnemyKilledInAFightDealsNoMoreDamage) {
    CountingTower* t = PlaceTower({3, 0}, 100);
    EnemyBase* e = Spawn(0);
    Seconds(2.5f);
    ASSERT_TRUE(e->target == t);
    const size_t hits = t->changes.size();
    e->TakeDamage(e->hp_);
    Seconds(0.4f); // still on the board, the tower still in its reach
    EXPECT_EQ(t->changes.size(), hits);
    EXPECT_FALSE(e->target);
}

TEST_F(EnemyBaseTest, WalksThroughATowerThatMustNotBeTouched) {
    CountingTower* t = PlaceTower({2, 0}, 3);
    t->dontTouch = true;
    EnemyBase* e = Spawn(0);
    Seconds(5);
    EXPECT_TRUE(t->changes.empty());
    EXPECT_TRUE(e->isGoal);
}

// Health given back to a tower once a second, up to a cap: a healer beside it.
class Regrow : public Component {
public:
    void OnStart() override { StartRoutine("Heal", Heal()); }
    Routine Heal() {
        for (;;) {
            co_await Wait(1);
            tower->towerHP = std::min(cap, tower->towerHP + perSecond);
        }
    }
    CountingTower* tower = nullptr;
    float perSecond = 0;
    float cap = 0;
};

// A fight the enemy cannot win ends: once the tower's health has not reached a new low for
// the give-up time, the enemy walks past it; a fight it slowly wins goes on, and so does one
// with the home, which stands at the route's end (given up, the enemy would wait there).
TEST_F(EnemyBaseTest, AnEnemyGivesUpAFightItCannotWinAndWalksOn) {
    struct Case {
        const char* name;
        float regrowPerSecond; // one hit a second takes 1
        bool home;
        bool givesUp;
    };
    for (const Case& c : {Case{"healed as fast as hit", 1, false, true},
                          Case{"healed faster than hit", 5, false, true},
                          Case{"healed slower than hit", 0.5f, false, false},
                          Case{"the home healed as fast as hit", 1, true, false}}) {
        SCOPED_TRACE(c.name);
        // Enough health that a slowly won fight is still going when the give-up time is up.
        CountingTower* t = PlaceTower({3, 0}, 100);
        t->isHome = c.home;
        Regrow* regrow = t->Owner().AddComponent<Regrow>();
        regrow->tower = t;
        regrow->perSecond = c.regrowPerSecond;
        regrow->cap = 100;
        EnemyBase* e = Spawn(0);
        Seconds(2.5f);
        ASSERT_TRUE(e->target == t);
        Seconds(EnemyBase::kGiveUpSeconds + 3);
        if (c.givesUp) {
            EXPECT_FALSE(e->target);
            EXPECT_TRUE(e->givenUp == t);
            Seconds(3);
            EXPECT_TRUE(e->isGoal) << "it walks on to the goal past the tower it gave up";
        } else {
            EXPECT_TRUE(e->target == t);
            EXPECT_FALSE(e->givenUp);
        }
        e->TakeDamage(e->hp_);
        t->Owner().SetActive(false);
        Seconds(1);
    }
}

// An enemy kept fighting by one tower after another (fresh ones put in its way) stops
// fighting all but the home once it has fought long enough in one life, so a wave ends.
TEST_F(EnemyBaseTest, AnEnemyThatHasFoughtLongEnoughFightsOnlyTheHome) {
    struct Case {
        const char* name;
        bool home;
    };
    for (const Case& c :
         {Case{"a tower is walked past", false}, Case{"the home is fought", true}}) {
        SCOPED_TRACE(c.name);
        CountingTower* t = PlaceTower({3, 0}, 1000);
        t->isHome = c.home;
        EnemyBase* e = Spawn(0);
        Seconds(2.5f);
        ASSERT_TRUE(e->target == t);
        // Most of its fighting budget spent already: the fight runs out of it on the way.
        e->foughtSeconds = EnemyBase::kMostFightSeconds - 5;
        Seconds(8);
        EXPECT_EQ(e->target == t, c.home);
        EXPECT_EQ(e->isGoal, !c.home);
        e->TakeDamage(e->hp_);
        t->Owner().SetActive(false);
        Seconds(1);
    }
}

TEST_F(EnemyBaseTest, SlowSlowsAndEndsFiveSecondsAfterTheLastHit) {
    EnemyBase* slowed = Spawn(0);
    EnemyBase* free = Spawn(1);
    free->Owner().SetPosition(CellCentre({0, 0}));
    slowed->SpeedDown(30, true);
    EXPECT_TRUE(slowed->isSlow);
    EXPECT_FLOAT_EQ(slowed->speedPer, 0.7f);
    EXPECT_EQ(slowed->effectArr[EnemyBase::kSlowFx]->PlayCount(), 1);
    EXPECT_NE(slowed->picture->color.ToHex(), Color::White().ToHex()) << "the slow shows";
    Seconds(1);
    EXPECT_NEAR(slowed->Owner().Position().x, 0.7f * kCellSize, kOneStep);
    EXPECT_NEAR(free->Owner().Position().x, kCellSize, kOneStep);
    Seconds(2);
    slowed->SpeedDown(30, true); // at 3 s: the timer starts again
    EXPECT_EQ(slowed->effectArr[EnemyBase::kSlowFx]->PlayCount(), 1) << "already slow";
    Seconds(4.9f);
    EXPECT_TRUE(slowed->isSlow);
    Seconds(0.2f);
    EXPECT_FALSE(slowed->isSlow);
    EXPECT_FLOAT_EQ(slowed->speedPer, 1);
    EXPECT_FALSE(slowed->effectArr[EnemyBase::kSlowFx]->HasParticles());
    EXPECT_EQ(slowed->picture->color.ToHex(), Color::White().ToHex());
}

TEST_F(EnemyBaseTest, SlowShareIsHeldWithinNoneAndAll) {
    EnemyBase* e = Spawn(0);
    e->SpeedDown(150, true);
    EXPECT_EQ(e->speedPer, 0);
    e->SpeedDown(-20, true);
    EXPECT_EQ(e->speedPer, 1);
}

TEST_F(EnemyBaseTest, PoisonTicksEveryTwoSecondsAndARefillKeepsTheRhythm) {
    EnemyBase* e = Spawn(0, 1000);
    struct Tick {
        double at;
        float damage;
    };
    std::vector<Tick> ticks;
    float hp = e->hp_;
    const double start = Now();
    e->GetPoison(4, true);
    bool refilled = false;
    double endedAt = -1;
    for (int i = 0; i < static_cast<int>(16 / kFrame); ++i) {
        if (e->hp_ != hp) {
            ticks.push_back({Now() - start, hp - e->hp_});
            hp = e->hp_;
        }
        if (!refilled && Now() - start >= 3 - 1e-6) {
            e->GetPoison(6, true);
            refilled = true;
        }
        if (!e->isPoison && endedAt < 0)
            endedAt = Now() - start;
        Frames(1);
    }
    const std::vector<Tick> expected = {{0, 4}, {2, 4}, {4, 6}, {6, 6}, {8, 6}, {10, 6}, {12, 6}};
    ASSERT_EQ(ticks.size(), expected.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i].at, expected[i].at, 0.03) << "tick " << i;
        EXPECT_FLOAT_EQ(ticks[i].damage, expected[i].damage) << "tick " << i;
    }
    EXPECT_NEAR(endedAt, 14, 0.03);
    EXPECT_FALSE(e->effectArr[EnemyBase::kPoisonFx]->HasParticles());
}

TEST_F(EnemyBaseTest, AReusedEnemyStartsWithoutItsLastLifesSlowAndPoison) {
    EnemyBase* e = Spawn(0, 10);
    e->SpeedDown(50, true);
    e->GetPoison(3, true); // one tick at once
    e->TakeDamage(10);
    Seconds(1);
    ASSERT_FALSE(e->Owner().ActiveSelf());
    ASSERT_TRUE(e->isPoison);
    ASSERT_TRUE(e->isSlow);

    e->Owner().SetActive(true);
    e->FirstMove(7, 20, kCellPerSecond, spawns[0]);
    EXPECT_TRUE(e->picture->Enabled());
    EXPECT_FALSE(e->isSlow);
    EXPECT_FALSE(e->isPoison);
    EXPECT_EQ(e->poisonCount, 0);
    EXPECT_EQ(e->poisonDamage, 0);
    EXPECT_EQ(e->speedPer, 1);
    EXPECT_FALSE(e->effectArr[EnemyBase::kSlowFx]->HasParticles());
    EXPECT_FALSE(e->effectArr[EnemyBase::kPoisonFx]->HasParticles());
    // A new poison hit starts its ticks with the new damage.
    e->GetPoison(2, true);
    EXPECT_EQ(e->hp_, 18);
}

} // namespace
} // namespace mk::test
