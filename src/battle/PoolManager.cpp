/*
 * Keeps towers and enemies for reuse in first-in-first-out queues. Creation registers the instance
 * and fills the queues; the static calls then take an object from the front or put one back at the
 * end, and an empty queue is answered with a newly built object. The static calls use the instance
 * unchecked, so they need a living pool, and filling the tower queues needs DataManager to exist
 * already.
 */
#include "battle/PoolManager.h"

#include "battle/EnemyBase.h"
#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "towers/BaseTower.h"

namespace mk {

namespace {

// Parked objects sit inactive at scale 1 under their holder.
void Park(GameObject& o, GameObject* holder) {
    // The scale is set after the new parent, so it is 1 relative to the holder.
    o.SetActive(false);
    o.SetParent(holder);
    o.SetLocalScale(Vector3::One());
}

// Handed-out objects are active and have no parent until the caller places them.
void HandOut(GameObject& o) {
    o.SetParent(nullptr);
    o.SetActive(true);
}

} // namespace

void PoolManager::OnCreate() {
    Claim(this);
    TowerInitialize(kTowersPerSlot);
    EnemyInitialize(kEnemiesAtStart);
}

void PoolManager::OnDestroy() {
    Release(this);
}

BaseTower* PoolManager::GetObject(int getNum) {
    return instance->HandOutTower(getNum);
}

// Return a tower once per hand-out: a second return would queue it twice, and two callers would
// then share it. `deckNum` decides the queue, not the tower's own deckNum field, so the two should
// agree.
void PoolManager::ReturnObject(BaseTower* obj, int deckNum) {
    GameObject& o = obj->Owner();
    o.SetActive(false);
    o.SetParent(&instance->Owner());
    o.SetLocalPosition({});
    // Any other slot parks the tower for good: it is in no queue and never handed out again.
    if (deckNum >= 0 && deckNum < kDeckSlots)
        instance->poolingObjQueue_Tower[static_cast<size_t>(deckNum)].push_back(obj);
}

EnemyBase* PoolManager::GetEnemy(int getNum) {
    return instance->HandOutEnemy(getNum);
}

void PoolManager::ReturnEnemy(EnemyBase* obj) {
    GameObject& o = obj->Owner();
    // Deactivation ends the enemy's fight, slow timer and poison ticks.
    o.SetActive(false);
    o.SetParent(instance->enemyTF.Get());
    o.SetLocalPosition({});
    instance->enemyObjectQueue.push_back(obj);
}

// With 50 per slot the serials 0 to 399 are used up here, and the first tower built later gets
// 400.
void PoolManager::TowerInitialize(int initCount) {
    // Slot by slot in turn, so serial numbers of slot s run s, s + 8, s + 16, ...
    for (int i = 0; i < initCount; ++i) {
        for (int slot = 0; slot < kDeckSlots; ++slot) {
            BaseTower* t = CreateNewObject(DataManager::instance->ReturnDeckTowerNum(slot), slot);
            poolingObjQueue_Tower[static_cast<size_t>(slot)].push_back(t);
        }
    }
}

void PoolManager::EnemyInitialize(int initCnt) {
    for (int i = 0; i < initCnt; ++i)
        enemyObjectQueue.push_back(CreateNewObject(0, false));
}

// `createNum` indexes initTower unchecked, and the template must carry a BaseTower. The serial is
// given at building and stays with the tower through every reuse, so it identifies the object and
// not a placement.
BaseTower* PoolManager::CreateNewObject(int createNum, int deckNum) {
    GameObject* o = GetEngine().Instantiate(initTower[static_cast<size_t>(createNum)], &Owner());
    BaseTower* t = o->GetComponent<BaseTower>();
    Park(*o, &Owner());
    t->towerCount = count;
    t->deckNum = deckNum;
    ++count;
    return t;
}

EnemyBase* PoolManager::CreateNewObject(int createNum, bool /*isBoss*/) {
    GameObject* o =
        GetEngine().Instantiate(initEnemy[static_cast<size_t>(createNum)], enemyTF.Get());
    Park(*o, enemyTF.Get());
    return o->GetComponent<EnemyBase>();
}

// `getNum` is a deck slot from 0 to 7, not a tower number; the deck translates it only when a new
// tower has to be built.
BaseTower* PoolManager::HandOutTower(int getNum) {
    std::deque<Ref<BaseTower>>& queue = poolingObjQueue_Tower[static_cast<size_t>(getNum)];
    BaseTower* t = nullptr;
    if (queue.empty()) {
        t = CreateNewObject(DataManager::instance->ReturnDeckTowerNum(getNum), getNum);
    } else {
        t = queue.front().Get();
        queue.pop_front();
    }
    HandOut(t->Owner());
    return t;
}

// `getNum` selects the template only when the queue is empty; otherwise the enemy parked longest
// comes out, whichever template it was built from.
EnemyBase* PoolManager::HandOutEnemy(int getNum) {
    EnemyBase* e = nullptr;
    if (enemyObjectQueue.empty()) {
        e = CreateNewObject(getNum, false);
    } else {
        e = enemyObjectQueue.front().Get();
        enemyObjectQueue.pop_front();
    }
    // Both paths meet here because a newly built enemy is parked too and still needs activating.
    HandOut(e->Owner());
    return e;
}

void PoolManager::DumpState(DumpWriter& out) const {
    for (int s = 0; s < kDeckSlots; ++s) {
        const std::string key = "poolingObjQueue_Tower0" + std::to_string(s);
        out.Set(key, poolingObjQueue_Tower[static_cast<size_t>(s)].size());
    }
    out.Set("enemyObjectQueue", enemyObjectQueue.size());
    out.Set("count", count);
}

} // namespace mk
