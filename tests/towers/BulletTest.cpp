/*
 * Fires bullets at enemies with 100 health and checks flight, impact and side effects, then the
 * part that turns towards a target. Bullets move on the fixed step and remove themselves when they
 * hit or lose their enemy, so tests that look at a bullet afterwards hold it in a Ref, which turns
 * false once it is gone.
 */
#include "TowerBoardFixture.h"

#include "towers/AttackBullet.h"
#include "towers/PoisonBullet.h"
#include "towers/RotationToTarget.h"
#include "towers/SlowBullet.h"

namespace mk::test {
namespace {

using Bullets = TowerBoard;

// Creates a bullet already aimed at its enemy. It does nothing until a frame runs, so a caller can
// still set fields on the returned reference, as the slow bullet's percentage is.
template <typename T>
T& Shoot(Engine& engine, Vector3 from, EnemyBase& at, float damage, float speed = 500) {
    GameObject* o = engine.CreateObject("Bullet");
    o->SetPosition(from);
    T* b = o->AddComponent<T>();
    b->speed = speed;
    b->SetTarget(&at, damage);
    return *b;
}

TEST_F(Bullets, ABulletWithinOneStepHitsOnItOtherwiseMovesOneStepCloser) {
    struct Case {
        float distance;
        bool hits;
    };
    // Speed 500 on 0.02 s steps: 10 units a step.
    const Case cases[] = {{10, true}, {9.5f, true}, {25, false}, {10.5f, false}};
    // A gap of exactly one step, 10 units, already counts as a hit; from 25 units the bullet is
    // left 15 away.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " units away");
        EnemyBase& e = Enemy({c.distance, 0, 0});
        Ref<BaseBullet> shot = &Shoot<BaseBullet>(engine, {}, e, 3);
        Frames(1); // it starts and takes its first step in the same frame
        EXPECT_FLOAT_EQ(e.hp_, c.hits ? 97 : 100);
        EXPECT_EQ(static_cast<bool>(shot), !c.hits);
        if (!c.hits) {
            EXPECT_NEAR(Distance(shot->Owner().Position(), e.Owner().Position()), c.distance - 10,
                        1e-4);
        }
        e.Owner().SetActive(false);
    }
}

TEST_F(Bullets, ABulletFollowsAMovingEnemyAndHitsOnce) {
    EnemyBase& e = Enemy({100, 0, 0});
    Ref<BaseBullet> shot = &Shoot<BaseBullet>(engine, {}, e, 3);
    Frames(5);
    // After five steps the bullet is at 50, so the new position is about 32 units off and takes
    // four more steps. The loop's limit of 20 only keeps a bullet that never hits from hanging the
    // test.
    e.Owner().SetPosition({60, 30, 0});
    for (int i = 0; i < 20 && shot; ++i)
        Frames(1);
    EXPECT_FALSE(shot);
    EXPECT_FLOAT_EQ(e.hp_, 97);
}

TEST_F(Bullets, ABulletHitsOnceEvenWhenAFrameRunsSeveralSteps) {
    EnemyBase& e = Enemy({5, 0, 0});
    Shoot<BaseBullet>(engine, {}, e, 3);
    // One frame runs three fixed steps; a bullet still acting after its hit would leave 91, not
    // 97.
    engine.RunFrame(3 * kStep);
    EXPECT_FLOAT_EQ(e.hp_, 97);
}

TEST_F(Bullets, ABulletWhoseEnemyCannotBeHitVanishesWithoutEffect) {
    EnemyBase& e = Enemy({100, 0, 0});
    Ref<BaseBullet> shot = &Shoot<BaseBullet>(engine, {}, e, 3);
    Frames(2);
    e.DeadEnemy();
    // Read after the death, so that the comparison covers only what the bullet does.
    const float hp = e.hp_;
    Frames(1);
    EXPECT_FALSE(shot);
    EXPECT_FLOAT_EQ(e.hp_, hp);
}

TEST_F(Bullets, PoisonAndSlowLandWithTheHit) {
    EnemyBase& poisoned = Enemy({5, 0, 0});
    EnemyBase& slowed = Enemy({0, 5, 0});
    Shoot<PoisonBullet>(engine, {}, poisoned, 3);
    // A slow of 30 percent leaves the enemy a speed factor of 1 - 0.3 = 0.7.
    Shoot<SlowBullet>(engine, {}, slowed, 2).slowPercent = 30;
    Frames(2);
    EXPECT_FLOAT_EQ(poisoned.hp_, 100 - 3 - 3); // the hit, then the poison's first tick at once
    EXPECT_TRUE(poisoned.isPoison);
    EXPECT_FLOAT_EQ(poisoned.poisonDamage, 3);
    EXPECT_FLOAT_EQ(slowed.hp_, 98);
    EXPECT_TRUE(slowed.isSlow);
    EXPECT_FLOAT_EQ(slowed.speedPer, 0.7f);
}

TEST_F(Bullets, ThePlainBulletsPicturePointsAtItsTarget) {
    EnemyBase& e = Enemy({0, 200, 0});
    AttackBullet& shot = Shoot<AttackBullet>(engine, {}, e, 1);
    GameObject* picture = engine.CreateObject("Picture", &shot.Owner());
    shot.ro = picture->AddComponent<RotationToTarget>();
    picture->SetLocalRotation(30);
    // Two steps cover 20 of the 200 units, so the bullet is still in flight when its picture is
    // checked.
    Frames(2);
    EXPECT_EQ(shot.ro->target.Get(), &e.Owner());
    EXPECT_NEAR(picture->WorldRotation(), 0, 1e-4); // straight above: facing up
}

TEST_F(Bullets, TheTurningPartFacesItsTarget) {
    struct Case {
        Vector3 target;
        float degrees;
    };
    // Rotation 0 faces up and grows anticlockwise, so right is -90 and left is 90.
    const Case cases[] = {
        {{0, 100, 0}, 0},     {{100, 0, 0}, -90},    {{-100, 0, 0}, 90},
        {{0, -100, 0}, -180}, {{0.0005f, 0, 0}, 12}, // on top of it: keeps its rotation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y);
        GameObject* holder = engine.CreateObject("Holder");
        holder->SetLocalRotation(20); // a turned parent does not change the world facing
        GameObject* part = engine.CreateObject("Turn", holder);
        // The parent's 20 is subtracted so that the part starts at 12 in the world, the value the
        // last case must keep.
        part->SetLocalRotation(12 - 20);
        RotationToTarget* turn = part->AddComponent<RotationToTarget>();
        GameObject* aim = engine.CreateObject("Aim");
        aim->SetPosition(c.target);
        turn->target = aim;
        Frames(1);
        EXPECT_NEAR(part->WorldRotation(), c.degrees, 1e-3);
        holder->SetActive(false);
    }
}

} // namespace
} // namespace mk::test
