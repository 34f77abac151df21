#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace mk {

class BaseTower;
class EnemyBase;
class GameObject;

// Ready-made towers and enemies of the battle, so placing a tower or spawning an enemy
// builds nothing while a queue has stock. Nine first-in-first-out queues: one per deck slot
// 0..7 and one of enemies. Parked objects are inactive under their holder; handed-out ones
// are active without parent. A queue that runs dry makes a new object, and the pools only
// grow.
class PoolManager : public Component,
                    public SingleInstance<PoolManager, InstanceRule::NewestReplaces> {
public:
    static constexpr int kDeckSlots = 8;
    static constexpr int kTowersPerSlot = 50;
    static constexpr int kEnemiesAtStart = 20;

    // Scene data.
    std::vector<std::string> initTower; // tower template names, by tower number
    std::vector<std::string> initEnemy; // enemy template names; entry 0 fills the pool
    Ref<GameObject> enemyTF;            // the holder of parked enemies

    // poolingObjQueue_Tower00 .. poolingObjQueue_Tower07, by deck slot.
    std::array<std::deque<Ref<BaseTower>>, kDeckSlots> poolingObjQueue_Tower;
    std::deque<Ref<EnemyBase>> enemyObjectQueue;
    int count = 0; // serial number of the next tower made

    // Registers, then fills 50 towers per deck slot and 20 enemies.
    void OnCreate() override;
    void OnDestroy() override;

    // The four pool operations work on the single instance.
    static BaseTower* GetObject(int getNum);
    static void ReturnObject(BaseTower* obj, int deckNum);
    static EnemyBase* GetEnemy(int getNum);
    static void ReturnEnemy(EnemyBase* obj);

    void TowerInitialize(int initCount);
    void EnemyInitialize(int initCnt);
    // A parked tower of tower number `createNum` for deck slot `deckNum`, with the next serial.
    BaseTower* CreateNewObject(int createNum, int deckNum);
    // A parked enemy of template `createNum`; `isBoss` changes nothing.
    EnemyBase* CreateNewObject(int createNum, bool isBoss);

    void DumpState(DumpWriter& out) const override;

private:
    BaseTower* HandOutTower(int getNum);
    EnemyBase* HandOutEnemy(int getNum);
};

} // namespace mk
