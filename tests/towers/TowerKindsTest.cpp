/*
 * Places towers of each kind on a small board and checks what their actions do to enemies, to
 * other towers and to the player's resources. Most tests call TowerAction directly, so the result
 * does not depend on the tick; the others let time run to check target refreshes, the delay before
 * a destroyed tower goes, or a buff that outlives its source. Positions matter throughout: with
 * the default range, things 100 away are reached and things 400 away are not. Row gives the
 * health, power and speed of a tower, and in some tests its range.
 */
#include "TowerBoardFixture.h"

#include "data/TowerPictures.h"
#include "towers/AttackTower.h"
#include "towers/CrusherTower.h"
#include "towers/ElixirTower.h"
#include "towers/HealTower.h"
#include "towers/LandmineTower.h"
#include "towers/MatTower.h"
#include "towers/PowerBuffTower.h"
#include "towers/ShieldTower.h"
#include "towers/SpeedBuffTower.h"

#include <functional>

namespace mk::test {
namespace {

using TowerKinds = TowerBoard;

// Each kind's action, one row per kind: the board is built, the action runs once, and the
// row checks what changed.
TEST_F(TowerKinds, EachKindActsAsItsKind) {
    // A row carries its own checks in a function. An ASSERT that fails there returns from that
    // function alone, so the clean-up still runs and the later rows are still tested.
    struct Case {
        const char* kind;
        std::function<void(TowerKinds&)> run;
    };
    const Case cases[] = {
        {"attack: a bullet at the first target, with the power at the moment of firing",
         [](TowerKinds& b) {
             // The enemy has to stand there before the tower is placed: the direct TowerAction
             // below uses the target list filled on registration, and no time passes to refresh
             // it.
             EnemyBase& e = b.Enemy({100, 0, 0});
             AttackTower& t = b.Place<AttackTower>(Row(10, 4, 1));
             ASSERT_EQ(t.targetEnemyList.size(), 1u); // the first pass ran on registration
             t.TowerAction();
             ASSERT_TRUE(t.resourceObject);
             BaseBullet* shot = t.resourceObject->GetComponent<BaseBullet>();
             ASSERT_NE(shot, nullptr);
             EXPECT_EQ(shot->target.Get(), &e);
             EXPECT_FLOAT_EQ(shot->damage, 4);
             EXPECT_EQ(t.resourceObject->Parent(), t.Owner().Parent());
         }},
        {"attack without a target: no shot",
         [](TowerKinds& b) {
             b.Enemy({500, 0, 0});
             AttackTower& t = b.Place<AttackTower>(Row(10, 4, 1));
             t.TowerAction();
             EXPECT_FALSE(t.resourceObject);
         }},
        {"crusher: power to each enemy in range",
         [](TowerKinds& b) {
             // Three enemies on different sides each lose the full power, 100 - 3 = 97: the damage
             // is not shared out among them.
             EnemyBase* near[] = {&b.Enemy({100, 0, 0}), &b.Enemy({0, 100, 0}),
                                  &b.Enemy({-100, 0, 0})};
             EnemyBase& far = b.Enemy({400, 0, 0});
             CrusherTower& t = b.Place<CrusherTower>(Row(10, 3, 1));
             t.TowerAction();
             for (EnemyBase* e : near)
                 EXPECT_FLOAT_EQ(e->hp_, 97);
             EXPECT_FLOAT_EQ(far.hp_, 100);
         }},
        {"heal: towers in range, itself included, up to their maximum",
         [](TowerKinds& b) {
             CountingTower& hurt = b.Place<CountingTower>(Row(10, 1, 1), {100, 0, 0});
             CountingTower& far = b.Place<CountingTower>(Row(10, 1, 1), {400, 0, 0});
             HealTower& t = b.Place<HealTower>(Row(10, 2, 1));
             // Healing adds the power of 2 but stops at the maximum of 10: this tower goes from 9
             // to 10, not 11, while the healer itself goes from 5 to 7.
             hurt.ChangeHealth(-1);
             far.ChangeHealth(-5);
             t.ChangeHealth(-5);
             t.TowerAction();
             EXPECT_FLOAT_EQ(hurt.towerHP, 10);
             EXPECT_FLOAT_EQ(far.towerHP, 5);
             EXPECT_FLOAT_EQ(t.towerHP, 7);
         }},
        {"power buff: in range 4 becomes 6; out of range back to 4 at the next action",
         [](TowerKinds& b) {
             CountingTower& t = b.Place<CountingTower>(Row(10, 4, 1), {100, 0, 0});
             PowerBuffTower& buff = b.Place<PowerBuffTower>(Row(10, 1.5f, 1));
             buff.isBuff = true;
             buff.TowerAction();
             EXPECT_FLOAT_EQ(t.GetPower(), 6);
             // The buffed tower records the towerCount of the tower that buffed it, which tells
             // one source from another.
             EXPECT_EQ(t.powerBuffNum, buff.towerCount);
             // Moving away changes nothing by itself. The buff tower takes its bonus back during
             // its own next action, when it finds the tower out of range.
             MoveTo(t, {400, 0, 0});
             EXPECT_FLOAT_EQ(t.GetPower(), 6);
             buff.TowerAction();
             EXPECT_FLOAT_EQ(t.GetPower(), 4);
         }},
        {"speed buff: its strength is its power, not its speed",
         [](TowerKinds& b) {
             // Speed is the time between actions, so a buff divides it: 1 / 2 = 0.5. After the
             // merge the result is 1 / 3, worked out from the base speed again and not from the
             // 0.5 already reached.
             CountingTower& t = b.Place<CountingTower>(Row(10, 4, 1), {100, 0, 0});
             SpeedBuffTower& buff = b.Place<SpeedBuffTower>(Row(10, 2, 0.5f));
             buff.isBuff = true;
             buff.TowerAction();
             EXPECT_FLOAT_EQ(t.GetSpeed(), 0.5f);
             EXPECT_EQ(t.speedBuffNum, buff.towerCount);
             buff.TowerMerge(); // power 2 + 1
             buff.TowerAction();
             EXPECT_NEAR(t.GetSpeed(), 1.0f / 3, 1e-6);
         }},
        {"shield: never acts",
         [](TowerKinds& b) {
             // A shield starts neither the action tick nor either of the two target searches, even
             // on a board slot.
             ShieldTower& t = b.Place<ShieldTower>(Row(10, 1, 10));
             EXPECT_FALSE(t.isStartCollect);
             EXPECT_EQ(t.RunningRoutines(BaseTower::kUpdateTarget), 0);
             EXPECT_EQ(t.RunningRoutines(BaseTower::kUpdateMultiTarget), 0);
         }},
        {"elixir: merge level + 1 elixir per action",
         [](TowerKinds& b) {
             b.dm->elixir = 10;
             // Placed at merge level 2, so one action yields 2 + 1 = 3 and 10 becomes 13. The
             // power of 1 plays no part in the sum.
             ElixirTower& t = b.Place<ElixirTower>(Row(10, 1, 1), {}, 2);
             t.resourceID = ResourceEnum::Elixir;
             t.TowerAction();
             EXPECT_FLOAT_EQ(b.dm->elixir, 13);
         }},
        {"mat: the same for its resource, coins",
         [](TowerKinds& b) {
             const int before = b.dm->Coin();
             MatTower& t = b.Place<MatTower>(Row(10, 1, 1));
             t.resourceID = ResourceEnum::Coin;
             t.TowerAction();
             EXPECT_EQ(b.dm->Coin(), before + 1);
         }},
    };
    // All rows share one board, so what a row leaves behind must not be in reach of the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.run(*this);
        // Clear the board for the next row.
        for (GameObject* o : engine.FindWithTag("Enemy"))
            o->SetActive(false);
        for (const Ref<BaseTower>& t : tm->towerList)
            if (t)
                t->Owner().SetActive(false);
        // Switching the towers off leaves their entries in the registry, so the list is emptied as
        // well, after the loop that reads it.
        tm->towerList.clear();
    }
}

TEST_F(TowerKinds, AnAttackTowerShootsWithinAnIntervalAndAHalfOfAnEnemyArriving) {
    AttackTower& t = Place<AttackTower>(Row(10, 4, 1));
    // The enemy arrives between two refreshes. The three waits add up to 1.02 s, just past the
    // first action of a tower with speed 1.
    Seconds(0.3f);
    EnemyBase& e = Enemy({100, 0, 0});
    Seconds(0.3f); // the next refresh finds it
    EXPECT_EQ(t.targetEnemyList.size(), 1u);
    Seconds(0.42f); // the next action, at 1 s, shoots
    ASSERT_TRUE(t.resourceObject);
    EXPECT_EQ(t.resourceObject->GetComponent<BaseBullet>()->target.Get(), &e);
}

TEST_F(TowerKinds, OnAStorageSlotAttackAndCrusherStopLookingForEnemies) {
    AttackTower& a = Place<AttackTower>(Row(10, 4, 1));
    CrusherTower& c = Place<CrusherTower>(Row(10, 4, 1));
    // The attack tower searches for a single target and the crusher for several, each with its own
    // routine, so each is checked under its own name.
    EXPECT_EQ(a.RunningRoutines(BaseTower::kUpdateTarget), 1);
    EXPECT_EQ(c.RunningRoutines(BaseTower::kUpdateMultiTarget), 1);
    a.SetSlotState(true);
    c.SetSlotState(true);
    EXPECT_EQ(a.RunningRoutines(BaseTower::kUpdateTarget), 0);
    EXPECT_EQ(c.RunningRoutines(BaseTower::kUpdateMultiTarget), 0);
    EXPECT_FALSE(a.isStartCollect);
}

TEST_F(TowerKinds, ALandmineAlwaysHasOneHealthAndExplodesWhenHit) {
    EnemyBase& a = Enemy({100, 0, 0});
    EnemyBase& b = Enemy({0, -250, 0});
    EnemyBase& far = Enemy({400, 0, 0});
    LandmineTower& mine = Place<LandmineTower>(Row(10, 6, 1));
    // The deck number picks the pool queue that the mine goes back to, checked at the end as queue
    // 2.
    mine.deckNum = 2;
    // Place does not create a blast effect, so the mine gets one here before it explodes.
    GameObject* blast = engine.CreateObject("Blast", &mine.Owner());
    mine.bombFx = blast->AddComponent<ParticleEffect>();
    // The row asks for 10 health, but a landmine keeps 1, so a single point of damage sets it off.
    EXPECT_FLOAT_EQ(mine.towerMaxHp, 1);
    EXPECT_FLOAT_EQ(mine.towerHP, 1);
    EXPECT_FALSE(mine.isStartCollect);

    mine.TowerMerge(); // power 6 + 1; health stays 1
    EXPECT_FLOAT_EQ(mine.towerMaxHp, 1);
    EXPECT_FLOAT_EQ(mine.towerHP, 1);
    EXPECT_FLOAT_EQ(mine.GetPower(), 7);

    // The blast uses the merged power of 7, so enemies at 100 and 250 drop to 93 at once. The mine
    // itself stays about a second longer before it is switched off and queued.
    mine.ChangeHealth(-1);
    EXPECT_EQ(mine.bombFx->PlayCount(), 1);
    EXPECT_EQ(mine.breakFx->PlayCount(), 1);
    EXPECT_FLOAT_EQ(a.hp_, 93);
    EXPECT_FLOAT_EQ(b.hp_, 93);
    EXPECT_FLOAT_EQ(far.hp_, 100);
    EXPECT_EQ(mine.RunningRoutines(BaseTower::kUpdateMultiTarget), 0);
    Seconds(1.02f);
    EXPECT_FALSE(mine.Owner().ActiveSelf());
    EXPECT_EQ(pool->poolingObjQueue_Tower[2].size(), 1u);
    EXPECT_FLOAT_EQ(a.hp_, 93); // one blast only
}

TEST_F(TowerKinds, TheStrongerOfTwoPowerBuffsIsHeldAndTheWeakerTakesOverWhenItEnds) {
    // The tower stands 200 from both buffs, within their range of 300. The stronger gives 4 x 2 =
    // 8, and the weaker, acting again, must not pull that down to 6.
    CountingTower& t = Place<CountingTower>(Row(10, 4, 1), {0, 0, 0});
    PowerBuffTower& weak = Place<PowerBuffTower>(Row(10, 1.5f, 1, 300), {-200, 0, 0});
    PowerBuffTower& strong = Place<PowerBuffTower>(Row(10, 2, 1, 300), {200, 0, 0});
    weak.isBuff = strong.isBuff = true;
    weak.TowerAction();
    strong.TowerAction();
    EXPECT_FLOAT_EQ(t.GetPower(), 8);
    weak.TowerAction();
    EXPECT_FLOAT_EQ(t.GetPower(), 8);

    // Now 450 from the strong buff and 50 from the weak one. The weak one cannot take over while
    // the old bonus is held: the strong one must act first and release it, which leaves the bare 4
    // until the weak one acts.
    MoveTo(t, {-250, 0, 0}); // out of the strong one's range, still in the weak one's
    weak.TowerAction();
    EXPECT_FLOAT_EQ(t.GetPower(), 8);
    strong.TowerAction();
    EXPECT_FLOAT_EQ(t.GetPower(), 4);
    weak.TowerAction();
    EXPECT_FLOAT_EQ(t.GetPower(), 6);
}

TEST_F(TowerKinds, ABuffIsKeptAfterItsTowerLeavesTheBoard) {
    CountingTower& t = Place<CountingTower>(Row(10, 4, 1), {100, 0, 0});
    PowerBuffTower& buff = Place<PowerBuffTower>(Row(10, 1.5f, 1));
    buff.isBuff = true;
    buff.TowerAction();
    // Far more damage than its 10 health. A buff is released by its source's own action, so once
    // that tower is gone the bonus stays at 6.
    buff.ChangeHealth(-100);
    Seconds(1.1f);
    EXPECT_FALSE(buff.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(t.GetPower(), 6);
}

// Every kind shows its own type's picture, the one on its cards, at its merge level: the
// support and shield kinds too, which once shared one picture each.
TEST_F(TowerKinds, EveryKindShowsItsOwnTypesPicture) {
    struct Case {
        // The lambdas below spell out the BaseTower& return type; without it they would return a
        // copy of the tower.
        std::function<BaseTower&(TowerKinds&, const TowerData&)> place;
        TowerClass towerClass;
        TowerType towerType;
        const char* atLevel1;
    };
    const Case cases[] = {
        {[](TowerKinds& b, const TowerData& td) -> BaseTower& { return b.Place<HealTower>(td); },
         TowerClass::Support, TowerType::Heal, "Tower_Support_Heal_01"},
        {[](TowerKinds& b, const TowerData& td) -> BaseTower& {
             return b.Place<PowerBuffTower>(td);
         },
         TowerClass::Support, TowerType::Atk, "Tower_Support_Atk_01"},
        {[](TowerKinds& b, const TowerData& td) -> BaseTower& {
             return b.Place<SpeedBuffTower>(td);
         },
         TowerClass::Support, TowerType::Speed, "Tower_Support_Speed_01"},
        {[](TowerKinds& b, const TowerData& td) -> BaseTower& { return b.Place<ShieldTower>(td); },
         TowerClass::Defence, TowerType::Guard, "Tower_Defence_Guard_01"},
        {[](TowerKinds& b, const TowerData& td) -> BaseTower& { return b.Place<AttackTower>(td); },
         TowerClass::Attack, TowerType::Ice, "Tower_Attack_Ice_01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atLevel1);
        // Class and type must be set before placing, since the tower is initialised from this
        // data.
        TowerData td = Row(10, 1, 1);
        td.towerClass = c.towerClass;
        td.towerType = c.towerType;
        BaseTower& t = c.place(*this, td);
        // Level 0 is compared with the shared picture lookup, level 1 with a name written out in
        // the table, so a mistake in the lookup itself would show too.
        EXPECT_EQ(t.mergeIcon->SpriteName(), TowerPictures::Tower(td, 0));
        t.TowerMerge();
        EXPECT_EQ(t.mergeIcon->SpriteName(), c.atLevel1);
    }
}

} // namespace
} // namespace mk::test
