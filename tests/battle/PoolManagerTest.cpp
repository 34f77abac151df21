/*
 * Checks how parked towers and enemies are handed out, taken back and created when a queue runs
 * dry. Towers wait in one queue per deck slot, enemies in a single shared one. Taking an object
 * activates it and detaches it from its parent; returning it deactivates it, parents it again and
 * puts it at the back. The static calls work on the same pool whose queues the tests read through
 * the fixture, so Fill has to run before any of them.
 */
#include "battle/PoolManager.h"

#include "EnemyBoard.h"
#include "app/SceneDump.h"
#include "platform/core/DumpWriter.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace mk::test {
namespace {

class PoolManagerTest : public EnemyBoard {
protected:
    void Fill(std::vector<int> deck = {0, 1, 2, 3, 4, 5, 6, 7}) {
        // The deck is written before the battle is built, because the pooled towers take their
        // templates from it.
        data->deckTowerNumDic[0] = std::move(deck);
        BuildBoard({{"S.T"}});
        BuildBattle({{0, 0}});
    }
    // Returns the live queue by reference, so a size read after a take or a return is the current
    // one.
    std::deque<Ref<BaseTower>>& Queue(int slot) {
        return pools->poolingObjQueue_Tower[static_cast<size_t>(slot)];
    }
};

// In this deck no slot number equals its tower number, so mixing up the two would show. Serials
// run across the slots: the second tower of slot 3 has 1 * 8 + 3 = 11, and the last tower of all
// has 49 * 8 + 7 = 399, which leaves 400 as the next serial.
TEST_F(PoolManagerTest, AFreshSceneHoldsFiftyTowersPerDeckSlotAndTwentyEnemies) {
    Fill({4, 0, 7, 1, 6, 2, 5, 3});
    for (int slot = 0; slot < PoolManager::kDeckSlots; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(Queue(slot).size(), 50u);
        for (size_t i = 0; i < Queue(slot).size(); ++i) {
            const BaseTower* t = Queue(slot)[i].Get();
            // Created slot by slot in turn.
            EXPECT_EQ(t->towerCount, static_cast<int>(i) * 8 + slot);
            EXPECT_EQ(t->deckNum, slot);
            EXPECT_EQ(t->Owner().Name(), TestTowerTemplate(data->deckTowerNumDic[0][slot]));
            EXPECT_FALSE(t->Owner().ActiveSelf());
            EXPECT_EQ(t->Owner().Parent(), &pools->Owner());
        }
    }
    EXPECT_EQ(pools->count, 400);
    ASSERT_EQ(pools->enemyObjectQueue.size(), 20u);
    for (const Ref<EnemyBase>& e : pools->enemyObjectQueue) {
        EXPECT_FALSE(e->Owner().ActiveSelf());
        EXPECT_EQ(e->Owner().Parent(), pools->enemyTF.Get());
        EXPECT_EQ(e->Owner().Tag(), "Enemy");
    }
}

TEST_F(PoolManagerTest, TowersComeOutFirstInFirstOutAndGoBackToTheirSlot) {
    Fill({5, 5, 5, 5, 5, 5, 5, 5}); // equal towers, separate queues
    BaseTower* first = PoolManager::GetObject(3);
    EXPECT_EQ(first->towerCount, 3);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    EXPECT_EQ(first->Owner().Parent(), nullptr);
    EXPECT_EQ(Queue(3).size(), 49u);

    // Moved off the origin first, so that the position reset on return can be seen.
    first->Owner().SetLocalPosition({300, 200, 0});
    PoolManager::ReturnObject(first, first->deckNum);
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(first->Owner().Parent(), &pools->Owner());
    EXPECT_EQ(first->Owner().LocalPosition(), (Vector3{}));
    ASSERT_EQ(Queue(3).size(), 50u);
    EXPECT_TRUE(Queue(3).back() == first) << "behind every tower already parked";
    // Serial 3 now waits at the back, so the next one out is the second tower made for this slot,
    // 1 * 8 + 3 = 11.
    EXPECT_EQ(PoolManager::GetObject(3)->towerCount, 11);
    EXPECT_EQ(Queue(4).size(), 50u);
}

TEST_F(PoolManagerTest, AnEmptyQueueMakesANewTowerWithTheNextSerial) {
    Fill();
    std::vector<BaseTower*> out;
    // Fifty takes empty the queue and the fifty-first has to create a tower.
    for (int i = 0; i < 51; ++i)
        out.push_back(PoolManager::GetObject(2));
    BaseTower* made = out.back();
    EXPECT_EQ(made->towerCount, 400);
    EXPECT_EQ(made->deckNum, 2);
    EXPECT_EQ(made->Owner().Name(), TestTowerTemplate(2));
    EXPECT_TRUE(made->Owner().ActiveSelf());
    EXPECT_EQ(made->Owner().Parent(), nullptr);
    for (BaseTower* t : out)
        PoolManager::ReturnObject(t, t->deckNum);
    EXPECT_EQ(Queue(2).size(), 51u) << "the pool only grows";
}

TEST_F(PoolManagerTest, ATowerReturnedWithoutASlotIsParkedForGood) {
    Fill();
    BaseTower* t = PoolManager::GetObject(0);
    // The queues are numbered 0 to 7, so slot 9 matches none: the tower is deactivated and
    // parented to the pool but enters no queue, and GetObject cannot hand it out again.
    PoolManager::ReturnObject(t, 9);
    EXPECT_FALSE(t->Owner().ActiveSelf());
    EXPECT_EQ(t->Owner().Parent(), &pools->Owner());
    for (int slot = 0; slot < PoolManager::kDeckSlots; ++slot)
        for (const Ref<BaseTower>& queued : Queue(slot))
            EXPECT_FALSE(queued == t);
}

TEST_F(PoolManagerTest, ATwentyFirstEnemyIsMadeAndStaysInThePool) {
    Fill();
    std::vector<EnemyBase*> out;
    for (int i = 0; i < 21; ++i)
        out.push_back(PoolManager::GetEnemy(manager->ReturnEnemyProperty()));
    EXPECT_TRUE(pools->enemyObjectQueue.empty());
    EXPECT_TRUE(out.back()->Owner().ActiveSelf());
    EXPECT_EQ(out.back()->Owner().Parent(), nullptr);
    // The extra enemy must be a new object, not one of the twenty already handed out.
    for (size_t i = 0; i + 1 < out.size(); ++i)
        EXPECT_NE(out[i], out.back());
    for (EnemyBase* e : out)
        PoolManager::ReturnEnemy(e);
    EXPECT_EQ(pools->enemyObjectQueue.size(), 21u);
    EXPECT_TRUE(pools->enemyObjectQueue.front() == out.front());
    EXPECT_EQ(out.back()->Owner().Parent(), pools->enemyTF.Get());
}

TEST_F(PoolManagerTest, DumpShowsEveryQueueLength) {
    Fill();
    // One tower and one enemy leave their queues, giving 49 and 19. Nothing is created, so the
    // count stays at 400.
    PoolManager::GetObject(6);
    PoolManager::GetEnemy(0);
    DumpWriter dumpState;
    pools->DumpState(dumpState);
    nlohmann::json dump = SceneDump::State(dumpState);
    EXPECT_EQ(dump["poolingObjQueue_Tower06"], 49);
    EXPECT_EQ(dump["poolingObjQueue_Tower00"], 50);
    EXPECT_EQ(dump["enemyObjectQueue"], 19);
    EXPECT_EQ(dump["count"], 400);
}

} // namespace
} // namespace mk::test
