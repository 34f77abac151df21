#pragma once

#include "battle/EnemyBase.h"
#include "battle/GameController.h"
#include "battle/PoolManager.h"
#include "data/DataManager.h"
#include "data/SceneDataTables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "support/BattleHarness.h"
#include "towers/BaseBullet.h"
#include "towers/BaseTower.h"
#include "towers/TowerManager.h"

#include <gtest/gtest.h>

#include <string>

namespace mk::test {

// A pool that starts empty: towers given back to it are parked and queued as in a battle,
// without the 400 towers a battle builds up front.
class EmptyTowerPool : public PoolManager {
public:
    void OnCreate() override { Claim(this); }
};

// A tower that counts its actions.
class CountingTower : public BaseTower {
public:
    int actions = 0;
    void TowerAction() override { ++actions; }
};

// A small board for tower tests, on the battle harness stepped one fixed step a frame: the
// data object (with every tower at player level 1), the battle controller, the tower
// registry and an empty pool, all inert apart from what the towers call on them. Towers are placed
// on plain slot objects with the widgets a placed tower uses; enemies are bare enemy objects that
// stand still.
class TowerBoard : public BattleHarness {
public: // rows of case tables reach the board through a reference
    static constexpr float kStep = Time::fixedDeltaTime;
    static constexpr const char* kBulletTemplate = "TestBullet";

    TowerBoard() : BattleHarness(kStep) {
        dm = &InertData("DataManager");
        dm->towerLevelList.assign(12, 1);
        SceneDataTables tables; // empty tables but for the clear rewards the coin mat is held to
        tables.stageRewards = {{100, 100, 100}, {0, 0, 0}, 100};
        dm->ApplySceneData(tables);
        gc = &InertController("GameController");
        tm = engine.CreateObject("TowerManager")->AddComponent<TowerManager>();
        pool = engine.CreateObject("PoolManager")->AddComponent<EmptyTowerPool>();
        engine.Templates().Register(kBulletTemplate, [](Engine& e, GameObject* parent) {
            GameObject* o = e.CreateObject("Bullet", parent);
            o->AddComponent<BaseBullet>()->speed = 500;
            return o;
        });
    }
    // A tower of kind T on a new slot at `where`, reset to `level` and initialised from `td`
    // as the hand does it, then registered on a board slot (or a storage slot).
    template <typename T>
    T& Place(const TowerData& td, Vector3 where = {}, int level = 0, bool storage = false) {
        GameObject* slot = engine.CreateObject("Slot");
        slot->SetPosition(where);
        GameObject* o = engine.CreateObject("Tower", slot);
        T* t = o->AddComponent<T>();
        t->towerCount = nextCount++;
        t->hpBar = engine.CreateObject("HpBar", o)->AddComponent<ProgressBar>();
        t->hpText = engine.CreateObject("HpText", o)->AddComponent<Label>();
        t->levelText.emplace_back(engine.CreateObject("Level", o)->AddComponent<Label>());
        t->levelText.emplace_back(engine.CreateObject("LevelLv", o)->AddComponent<Label>());
        t->mergeIcon = engine.CreateObject("Icon", o)->AddComponent<Sprite>();
        t->mergeFx = engine.CreateObject("MergeFx", o)->AddComponent<ParticleEffect>();
        t->breakFx = engine.CreateObject("BreakFx", o)->AddComponent<ParticleEffect>();
        GameObject* panel = engine.CreateObject("StatePanel", o);
        panel->SetActive(false);
        t->statePanel = panel;
        t->resourcePrefs = kBulletTemplate;
        t->TowerReset(level);
        t->InitTower(td);
        t->SetSlotState(storage);
        return *t;
    }

    EnemyBase& Enemy(Vector3 where, float hp = 100) {
        GameObject* o = engine.CreateObject("Enemy");
        o->SetTag("Enemy");
        o->SetPosition(where);
        EnemyBase* e = o->AddComponent<EnemyBase>();
        e->hp_ = hp;
        e->maxHp = hp;
        e->isHit = true;
        return *e;
    }

    static void MoveTo(BaseTower& t, Vector3 where) { t.Owner().Parent()->SetPosition(where); }

    DataManager* dm = nullptr;
    GameController* gc = nullptr;
    TowerManager* tm = nullptr;
    PoolManager* pool = nullptr;
    int nextCount = 100;
};

} // namespace mk::test
