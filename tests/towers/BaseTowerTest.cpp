/*
 * Drives single towers on the fixture's board and checks the public state they leave: stats and
 * merging, buffs, action timing, target lists, breaking, press panels, range sprites and the dump.
 * A test places a counting tower from a row of numbers, calls it directly or runs frames, then
 * reads fields and widgets. Fixed steps last 0.02 s, so waits stop a little short of a deadline
 * and then a little past it. Where frames run inside a loop of cases, the finished tower is
 * deactivated, because all cases of a test share one scene.
 */
#include "TowerBoardFixture.h"

#include "app/SceneDump.h"
#include "platform/core/DumpWriter.h"
#include "platform/ui/Animator.h"
#include "towers/BaseSlot.h"
#include "towers/MainTower.h"
#include "towers/RotationToTarget.h"

#include <nlohmann/json.hpp>

namespace mk::test {
namespace {

using TowerCore = TowerBoard;

TEST_F(TowerCore, StatsFollowTheLevelFactorAndEachMergeAddsTheNewLevel) {
    CountingTower& t = Place<CountingTower>(Row(10, 2, 0.5f));
    EXPECT_FLOAT_EQ(t.towerMaxHp, 10);
    EXPECT_FLOAT_EQ(t.towerHP, 10);
    EXPECT_FLOAT_EQ(t.GetPower(), 2);
    // GetSpeed is the number of seconds between actions, the inverse of the row's speed: 1 / 0.5 =
    // 2.
    EXPECT_FLOAT_EQ(t.GetSpeed(), 2);

    // Health gains a flat 5, current as well as maximum, while power gains the new level: 2 + 1 =
    // 3.
    t.TowerMerge();
    EXPECT_EQ(t.mergeLevel, 1);
    EXPECT_FLOAT_EQ(t.towerMaxHp, 15);
    EXPECT_FLOAT_EQ(t.towerHP, 15);
    EXPECT_FLOAT_EQ(t.GetPower(), 3);

    // The new level is now 2, so power goes from 3 to 5, but health again gains only 5. Merging
    // leaves the interval alone.
    t.TowerMerge();
    EXPECT_FLOAT_EQ(t.towerMaxHp, 20);
    EXPECT_FLOAT_EQ(t.GetPower(), 5);
    EXPECT_FLOAT_EQ(t.GetSpeed(), 2);
    EXPECT_EQ(t.mergeFx->PlayCount(), 2);
}

TEST_F(TowerCore, PlayerLevelAndPlacedLevelSetTheStartingStats) {
    struct Case {
        int playerLevel;
        int placedLevel;
        float maxHp, power, interval;
    };
    // Row: hp 10, power 2, speed 0.5. Factor = level x 0.2 + 0.8.
    const Case cases[] = {
        {1, 0, 10, 2, 2},           {2, 0, 12, 2.4f, 2 / 1.2f}, {3, 0, 14, 2.8f, 2 / 1.4f},
        {5, 0, 18, 3.6f, 2 / 1.8f}, {1, 2, 20, 4, 2}, // placed at level 2: +5 health and +1 power
                                                      // per level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "player level " << c.playerLevel << ", placed at " << c.placedLevel);
        // Set before Place, because the starting stats are read straight after placement. Player
        // level 3 gives the factor 3 x 0.2 + 0.8 = 1.4: health 14, power 2.8, and an interval of 2
        // / 1.4 because the factor raises the rate.
        dm->towerLevelList[0] = c.playerLevel;
        CountingTower& t = Place<CountingTower>(Row(10, 2, 0.5f), {}, c.placedLevel);
        EXPECT_FLOAT_EQ(t.towerMaxHp, c.maxHp);
        EXPECT_FLOAT_EQ(t.towerHP, c.maxHp);
        EXPECT_FLOAT_EQ(t.GetPower(), c.power);
        EXPECT_FLOAT_EQ(t.GetSpeed(), c.interval);
    }
}

// Placing at a level and merging up to it are not equal: placement adds 1 power per level, a merge
// adds the whole new level. Here 2 from the row, 2 for being placed at level 2 and 3 for the merge
// make 7; health is 10 + 2 x 5 + 5 = 25.
TEST_F(TowerCore, ALevelTwoTowerMergedOnceHasBothLevelsAdded) {
    CountingTower& t = Place<CountingTower>(Row(10, 2, 0.5f), {}, 2);
    t.TowerMerge();
    EXPECT_FLOAT_EQ(t.GetPower(), 2 + 2 + 3);
    EXPECT_FLOAT_EQ(t.towerMaxHp, 25);
}

TEST_F(TowerCore, WidgetsShowLevelPictureAndHealth) {
    TowerData td = Row(12, 2, 1);
    td.towerClass = TowerClass::Attack;
    td.towerType = TowerType::Ice;
    CountingTower& t = Place<CountingTower>(td, {}, 2);
    // Labels count from 1 and picture names from 0, so merge level 2 reads 3 but ends in 02.
    // Health is 12 + 2 x 5 = 22.
    EXPECT_EQ(t.levelText[0]->Text(), "3");
    EXPECT_EQ(t.levelText[1]->Text(), "LV.3");
    EXPECT_EQ(t.mergeIcon->SpriteName(), "Tower_Attack_Ice_02");
    EXPECT_EQ(t.hpText->Text(), "22/22");

    t.ChangeHealth(-15.6f);
    EXPECT_EQ(t.hpText->Text(), "6.4/22");
    EXPECT_NEAR(t.hpBar->Value(), 6.4f / 22, 1e-6);

    // The merge adds 5 to both health numbers: 22 becomes 27, and 6.4 becomes a label of 11,
    // without the tenths that the damage label showed.
    t.TowerMerge();
    EXPECT_EQ(t.levelText[1]->Text(), "LV.4");
    EXPECT_EQ(t.mergeIcon->SpriteName(), "Tower_Attack_Ice_03");
    EXPECT_EQ(t.hpText->Text(), "11/27");
}

// TowerReset does not recompute health, power or the picture, so a tower taken for reuse also
// needs InitTower after it, as the pool test below does.
TEST_F(TowerCore, ResetChangesOnlyTheLevelAndItsLabels) {
    CountingTower& t = Place<CountingTower>(Row(10, 2, 0.5f));
    t.TowerReset(3);
    EXPECT_EQ(t.mergeLevel, 3);
    EXPECT_EQ(t.levelText[0]->Text(), "4");
    EXPECT_FLOAT_EQ(t.towerMaxHp, 10);
    EXPECT_FLOAT_EQ(t.GetPower(), 2);
    EXPECT_EQ(t.mergeIcon->SpriteName(), "Tower_Attack_Nomal_00");
}

TEST_F(TowerCore, ActsOncePerIntervalOnTheFixedStepWithTheSurplusDropped) {
    struct Case {
        float speed;
        int steps;
        int actions;
    };
    // The 38-step case tells a dropped surplus from a carried one: 0.76 s holds three intervals of
    // 0.25 s, but with each one rounded up to 13 steps the third action waits for step 39. The 2 s
    // interval is tried at 99 and 101 steps, not at 100, where float rounding could decide the
    // result.
    const Case cases[] = {
        {4, 12, 0}, // 0.25 s: 12 steps are 0.24 s
        {4, 13, 1}, // the 13th step reaches 0.26 s
        {4, 26, 2}, // the 0.01 s surplus is dropped, so again 13 steps
        {4, 38, 2},  {0.5f, 99, 0}, {0.5f, 101, 1}, // 2 s
        {0, 500, 0},                                // speed 0: never
        {100, 5, 5}, // faster than the step: still at most one per step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", " << c.steps << " steps");
        CountingTower& t = Place<CountingTower>(Row(10, 1, c.speed));
        Frames(c.steps);
        EXPECT_EQ(t.actions, c.actions);
        t.Owner().SetActive(false); // out of the way of the next case
    }
}

TEST_F(TowerCore, ATowerOnAStorageSlotDoesNotAct) {
    CountingTower& t = Place<CountingTower>(Row(10, 1, 4), {}, 0, true);
    // On a board slot, 100 steps at speed 4 would give seven actions, one every 13 steps.
    Frames(100);
    EXPECT_EQ(t.actions, 0);
    t.SetSlotState(false);
    Frames(13);
    EXPECT_EQ(t.actions, 1);
}

// Lets one table of offers run against both buffs, which follow the same rules but have separate
// methods and fields.
enum class BuffKind { Power, Speed };

void Offer(BaseTower& t, BuffKind kind, bool on, int num, float per) {
    if (kind == BuffKind::Power)
        t.PowerBuff(on, num, per);
    else
        t.SpeedrBuff(on, num, per);
}
// The giver's number and its multiplier; a tower without a buff holds -1 and 1.
std::pair<int, float> Held(const BaseTower& t, BuffKind kind) {
    return kind == BuffKind::Power ? std::pair{t.powerBuffNum, t.powerBuffPer}
                                   : std::pair{t.speedBuffNum, t.speedBuffPer};
}

TEST_F(TowerCore, OneBuffOfEachKindIsHeldTheStrongestOfferedUntilItsHolderWithdraws) {
    struct Offering {
        bool on;
        int num;
        float per;
        int heldNum;
        float heldPer;
    };
    // The rows run in order on one tower, so each starts from what the row before left. Only a
    // strictly larger multiplier replaces the holder, and only the number now held can withdraw.
    const Offering steps[] = {
        {true, 7, 1.5f, 7, 1.5f}, // offered
        {true, 8, 1.5f, 7, 1.5f}, // an equal offer leaves the holder
        {true, 8, 1.2f, 7, 1.5f}, // a weaker one too
        {false, 8, 1, 7, 1.5f},   // withdrawal by another changes nothing
        {true, 8, 2, 8, 2},       // a stronger offer takes over
        {false, 7, 1, 8, 2},      // the former holder's withdrawal is another's now
        {false, 8, 1, -1, 1},     // the holder's withdrawal ends it
        {true, 9, 1, -1, 1},      // 1 is no buff
    };
    for (BuffKind kind : {BuffKind::Power, BuffKind::Speed}) {
        SCOPED_TRACE(kind == BuffKind::Power ? "power" : "speed");
        CountingTower& t = Place<CountingTower>(Row(10, 4, 1));
        for (const Offering& s : steps) {
            Offer(t, kind, s.on, s.num, s.per);
            EXPECT_EQ(Held(t, kind), std::pair(s.heldNum, s.heldPer));
        }
        // A tower that gives buffs takes none itself, however strong the offer, so it keeps the
        // empty values.
        CountingTower& buffer = Place<CountingTower>(Row(10, 4, 1));
        buffer.isBuff = true;
        Offer(buffer, kind, true, 7, 3);
        EXPECT_EQ(Held(buffer, kind), std::pair(-1, 1.0f));
    }
}

// The two kinds are held side by side, here from different givers. Power is 4 x 1.5 = 6; the speed
// buff doubles the rate, so the interval halves from 1 s to 0.5 s.
TEST_F(TowerCore, BuffsMultiplyPowerAndRate) {
    CountingTower& t = Place<CountingTower>(Row(10, 4, 1));
    t.PowerBuff(true, 1, 1.5f);
    t.SpeedrBuff(true, 2, 2);
    EXPECT_FLOAT_EQ(t.GetPower(), 6);
    EXPECT_FLOAT_EQ(t.GetSpeed(), 0.5f);
}

TEST_F(TowerCore, SingleTargetIsTheFirstLivingEnemyInRangeNotTheNearest) {
    CountingTower& t = Place<CountingTower>(Row(10, 1, 1, 300));
    GameObject* turn = engine.CreateObject("Turn", &t.Owner());
    t.rotationObj = turn->AddComponent<RotationToTarget>();
    t.towerAnim = t.Owner().AddComponent<Animator>();
    // Created first and well within range, so only the death check keeps it from being chosen.
    EnemyBase& dead = Enemy({100, 0, 0});
    dead.isDeath = true;
    Enemy({400, 0, 0});                    // out of range
    EnemyBase& first = Enemy({0, 290, 0}); // in range, found first
    Enemy({50, 0, 0});                     // nearer, found later
    // The routine makes its first pass as it starts, so the list can be checked without running a
    // frame.
    t.StartRoutine(BaseTower::kUpdateTarget, t.UpdateTarget());

    ASSERT_EQ(t.targetEnemyList.size(), 1u);
    EXPECT_EQ(t.targetEnemyList[0].Get(), &first);
    EXPECT_EQ(t.rotationObj->target.Get(), &first.Owner());
    EXPECT_EQ(t.animState, TowerAnimState::Wait);
    EXPECT_EQ(t.towerAnim->CurrentState(), "Wait");

    // Every enemy leaves or dies: idle again, the turning part faces up.
    turn->SetLocalRotation(45);
    // Setting the flag is enough to lose the target, but the tower notices only on its next
    // refresh, hence the half second that follows.
    for (GameObject* o : engine.FindWithTag("Enemy"))
        o->GetComponent<EnemyBase>()->isDeath = true;
    Seconds(0.5f);
    EXPECT_TRUE(t.targetEnemyList.empty());
    EXPECT_EQ(t.animState, TowerAnimState::Idle);
    EXPECT_EQ(t.towerAnim->CurrentState(), "Idle");
    EXPECT_FALSE(t.rotationObj->target);
    EXPECT_FLOAT_EQ(turn->LocalRotation(), 0);
}

TEST_F(TowerCore, TargetsAreRefreshedEveryHalfSecond) {
    CountingTower& t = Place<CountingTower>(Row(10, 1, 1, 300));
    // The first pass finds an empty board; the enemy created after it has to wait for the next
    // one.
    t.StartRoutine(BaseTower::kUpdateTarget, t.UpdateTarget());
    EXPECT_TRUE(t.targetEnemyList.empty());
    Enemy({100, 0, 0});
    Seconds(0.4f);
    EXPECT_TRUE(t.targetEnemyList.empty());
    // Brings the total to 26 steps or 0.52 s, just past the refresh at 0.5 s.
    Seconds(0.12f);
    EXPECT_EQ(t.targetEnemyList.size(), 1u);
}

// The range includes its edge: 300 is listed and 301 is not. Entries keep the order in which the
// enemies were created, and whoever uses this list must expect dead ones in it.
TEST_F(TowerCore, MultiTargetListsEveryEnemyInRangeTheDeadIncluded) {
    CountingTower& t = Place<CountingTower>(Row(10, 1, 1, 300));
    EnemyBase& a = Enemy({100, 0, 0});
    EnemyBase& dead = Enemy({0, -300, 0}); // exactly at the edge
    dead.isDeath = true;
    Enemy({301, 0, 0});
    EnemyBase& c = Enemy({-200, 0, 0});
    t.StartRoutine(BaseTower::kUpdateMultiTarget, t.UpdateMultiTarget());
    ASSERT_EQ(t.targetEnemyList.size(), 3u);
    EXPECT_EQ(t.targetEnemyList[0].Get(), &a);
    EXPECT_EQ(t.targetEnemyList[1].Get(), &dead);
    EXPECT_EQ(t.targetEnemyList[2].Get(), &c);
}

TEST_F(TowerCore, HealthAtZeroOrBelowBreaksTheTowerAndItReturnsToItsPoolASecondLater) {
    struct Case {
        float startHp;
        bool breaks;
    };
    const Case cases[] = {{0.5f, true}, {1, true}, {1.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.startHp << " hit for 1");
        CountingTower& t = Place<CountingTower>(Row(10, 1, 4));
        t.deckNum = 3;
        // Only current health is lowered; the maximum stays 10. The three values end below, at and
        // above zero after a hit of 1, and health is not clamped at zero.
        t.towerHP = c.startHp;
        t.ChangeHealth(-1);
        EXPECT_FLOAT_EQ(t.towerHP, c.startHp - 1);
        EXPECT_EQ(t.breakFx->PlayCount(), c.breaks ? 1 : 0);
        EXPECT_FLOAT_EQ(t.mergeIcon->alpha, c.breaks ? BaseTower::kBrokenAlpha : 1);
        // Breaking takes the tower off the registry and stops its actions at once; only the return
        // to the pool waits.
        EXPECT_EQ(tm->HasTower(&t), !c.breaks);
        EXPECT_EQ(t.isStartCollect, !c.breaks);
        Seconds(0.9f);
        EXPECT_TRUE(t.Owner().ActiveSelf()); // still on its slot for the second
        // An unbroken tower acts at steps 13, 26 and 39 of these 45.
        EXPECT_EQ(t.actions, c.breaks ? 0 : 3);
        Seconds(0.12f);
        EXPECT_EQ(t.Owner().ActiveSelf(), !c.breaks);
        EXPECT_EQ(pool->poolingObjQueue_Tower[3].size(), c.breaks ? 1u : 0u);
        // Emptied so that a size of 1 in the next case can only mean that case's own tower.
        pool->poolingObjQueue_Tower[3].clear();
        t.Owner().SetActive(false);
    }
}

// Home health may go below zero, 10 - 12 = -2, with no break effect and no stop to its work.
TEST_F(TowerCore, TheHomeDoesNotBreakAtZero) {
    CountingTower& home = Place<CountingTower>(Row(10, 1, 1));
    home.isHome = true;
    home.ChangeHealth(-12);
    EXPECT_FLOAT_EQ(home.towerHP, -2);
    EXPECT_EQ(home.breakFx->PlayCount(), 0);
    EXPECT_TRUE(home.isStartCollect);
}

TEST_F(TowerCore, HealingStopsAtTheMaximum) {
    CountingTower& t = Place<CountingTower>(Row(10, 1, 1));
    // 9 + 2 would be 11, so the gain is cut to the maximum of 10.
    t.ChangeHealth(-1);
    t.ChangeHealth(2);
    EXPECT_FLOAT_EQ(t.towerHP, 10);
    EXPECT_EQ(t.hpText->Text(), "10/10");
}

TEST_F(TowerCore, AHeldPressOpensTheStatePanelAfterHalfASecond) {
    CountingTower& t = Place<CountingTower>(Row(10, 1, 1));
    GameObject& panel = *t.statePanel;

    t.OnPress(true);
    Seconds(0.4f);
    t.OnPress(false);
    // Runs to 0.9 s after the press, past the moment the panel was due, to show that the release
    // cancelled the opening and did not merely come before it.
    Seconds(0.5f);
    EXPECT_FALSE(panel.ActiveSelf()); // released in time: no panel
    EXPECT_FALSE(t.isSelect);

    t.OnPress(true);
    Seconds(0.52f);
    EXPECT_TRUE(panel.ActiveSelf());
    t.OnPress(false);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(TowerCore, ATowerThatBreaksWhileHeldComesBackFromItsPoolWithItsPanelClosedAndUnfaded) {
    CountingTower& t = Place<CountingTower>(Row(10, 1, 1));
    t.OnPress(true);
    Seconds(0.52f);
    ASSERT_TRUE(t.statePanel->ActiveSelf());
    t.ChangeHealth(-10); // broken while the finger still holds it
    Seconds(1.02f);
    ASSERT_FALSE(t.Owner().ActiveSelf()); // back in its pool; the release never reaches it

    // The order of reuse: activate, reset the level, then initialise with the same row. The second
    // long press shows that nothing left from the first one blocks the panel.
    t.Owner().SetActive(true); // reused
    t.TowerReset(0);
    t.InitTower(t.myTowerData);
    EXPECT_FLOAT_EQ(t.mergeIcon->alpha, 1); // no longer faded
    EXPECT_FALSE(t.statePanel->ActiveSelf());
    EXPECT_FALSE(t.isSelect);
    t.OnPress(true);
    Seconds(0.52f);
    EXPECT_TRUE(t.statePanel->ActiveSelf());
}

// Release ends the selection but not the panel, which for the home needs CloseTowerState or a
// press elsewhere.
TEST_F(TowerCore, TheHomesPanelStaysOpenAfterRelease) {
    CountingTower& home = Place<CountingTower>(Row(10, 1, 1));
    home.isHome = true;
    home.OnPress(true);
    Seconds(0.52f);
    home.OnPress(false);
    EXPECT_TRUE(home.statePanel->ActiveSelf());
    EXPECT_FALSE(home.isSelect);
    home.CloseTowerState();
    EXPECT_FALSE(home.statePanel->ActiveSelf());
}

TEST_F(TowerCore, PressingAnotherTowerClosesTheHomesPanel) {
    GameObject* homeSlot = engine.CreateObject("HomeSlot");
    // The pressed tower has to reach the home through the controller's slot, so the home is built
    // by hand as that slot's child.
    gc->mainHome = homeSlot->AddComponent<BaseSlot>();
    GameObject* homeObject = engine.CreateObject("Home", homeSlot);
    MainTower* home = homeObject->AddComponent<MainTower>();
    home->isHome = true;
    GameObject* homePanel = engine.CreateObject("HomePanel", homeObject);
    home->statePanel = homePanel;
    home->isSelect = true; // opened by an earlier long press, still open
    CountingTower& other = Place<CountingTower>(Row(10, 1, 1));

    // Closing happens in the press itself, with no frame run, while the pressed tower's own panel
    // would still need its half second.
    other.OnPress(true);
    EXPECT_FALSE(homePanel->ActiveSelf());
    EXPECT_FALSE(home->isSelect);
    EXPECT_TRUE(other.isSelect);
}

TEST_F(TowerCore, RangeSpritesTakeTheRangeAndTheFirstShowsIt) {
    CountingTower& t = Place<CountingTower>(Row(10, 1, 1, 240));
    for (const char* name : {"Range0", "Range1", "Range2"})
        t.rangeSprite.emplace_back(engine.CreateObject(name, &t.Owner())->AddComponent<Sprite>());
    // The third sprite is made 20 wider than the range and sits 5 lower; RangeOn switches the
    // first and leaves the second showing.
    t.SetShootRange();
    EXPECT_FLOAT_EQ(t.rangeSprite[0]->Width(), 240);
    EXPECT_FLOAT_EQ(t.rangeSprite[1]->Width(), 240);
    EXPECT_FLOAT_EQ(t.rangeSprite[2]->Width(), 260);
    EXPECT_EQ(t.rangeSprite[2]->Owner().LocalPosition(), (Vector3{0, -5, 0}));

    t.RangeOn(false);
    EXPECT_FALSE(t.rangeSprite[0]->Owner().ActiveSelf());
    EXPECT_TRUE(t.rangeSprite[1]->Owner().ActiveSelf());
    t.RangeOn(true);
    EXPECT_TRUE(t.rangeSprite[0]->Owner().ActiveSelf());
}

// Place has already initialised the tower, and a pooled tower is initialised again on each reuse,
// so a repeat must not add a second entry.
TEST_F(TowerCore, InitialisingJoinsTheRegistryOnce) {
    CountingTower& t = Place<CountingTower>(Row(10, 1, 1));
    t.InitTower(t.myTowerData);
    EXPECT_EQ(tm->towerList.size(), 1u);
}

TEST_F(TowerCore, TheDumpShowsStatsBuffsAndTargets) {
    CountingTower& t = Place<CountingTower>(Row(10, 4, 1.2f));
    EnemyBase& e = Enemy({100, 0, 0});
    t.PowerBuff(true, 42, 1.5f);
    t.StartRoutine(BaseTower::kUpdateTarget, t.UpdateTarget());
    DumpWriter outState;
    t.DumpState(outState);
    nlohmann::json out = SceneDump::State(outState);
    EXPECT_EQ(out["kind"], "BaseTower");
    EXPECT_EQ(out["mergeLevel"], 0);
    EXPECT_EQ(out["towerHP"], 10.0);
    EXPECT_EQ(out["GetPower"], 6.0);
    // The interval is 1 / 1.2, compared exactly, so the expected number carries the seven decimals
    // of the written text.
    EXPECT_EQ(out["GetSpeed"], 0.8333333); // as the label format writes it
    EXPECT_EQ(out["powerBuffNum"], 42);
    EXPECT_EQ(out["speedBuffNum"], -1);
    EXPECT_EQ(out["isStartCollect"], true);
    EXPECT_EQ(out["targets"], nlohmann::json::array({e.Owner().Path()}));

    // Speed 0 has no finite interval, so the dump gives null in place of a number.
    CountingTower& still = Place<CountingTower>(Row(10, 4, 0));
    DumpWriter idleState;
    still.DumpState(idleState);
    nlohmann::json idle = SceneDump::State(idleState);
    EXPECT_TRUE(idle["GetSpeed"].is_null()); // never acts
}

} // namespace
} // namespace mk::test
