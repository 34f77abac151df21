#pragma once

// A small battle board for the home, the slots and the hand: a data object over a memory store
// with a twelve-row tower table, a battle controller that never starts (its scene data is set
// by hand), pools of plain towers, the popups, four board slots, a storage slot, two home
// candidates (the first is made the home) and the hand, with a board camera and an interface
// camera of size 1000 over a 540x960 screen.

#include "battle/GameController.h"
#include "battle/PoolManager.h"
#include "data/DataManager.h"
#include "data/PopUpManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiRouter.h"
#include "scenes/HandTemplates.h"
#include "scenes/TowerTemplates.h"
#include "towers/BaseSlot.h"
#include "towers/BaseTower.h"
#include "towers/DragHandler.h"
#include "towers/InvenTower.h"
#include "towers/MainTower.h"
#include "towers/TowerManager.h"

#include "support/BattleHarness.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace mk::test {

class HandBoard : public BattleHarness {
protected:
    static constexpr int kUiLayer = 5;
    static constexpr int kBoardLayer = 0;
    // Elixir price of placing tower k.
    static constexpr std::array<int, 12> kCosts{10, 20, 5, 10, 15, 10, 10, 10, 10, 10, 10, 10};
    // Board slot positions (world units); the storage slot; the two home candidates.
    static constexpr std::array<Vector2, 4> kSlotAt{
        {{-450, 300}, {-300, 300}, {-150, 300}, {0, 300}}};
    static constexpr Vector2 kStorageAt{-450, -300};
    static constexpr std::array<Vector2, 2> kHomeAt{{{300, 300}, {300, 0}}};

    // Which towers the pools hold: plain towers, or the game's twelve templates.
    enum class Towers { Plain, Game };

    explicit HandBoard(Towers towers = Towers::Plain,
                       std::vector<int> deck = {0, 1, 2, 3, 4, 5, 6, 7})
        : towers(towers), deck(std::move(deck)) {
        RegisterTowerTemplates(engine.Templates(), GameTowerCatalogue());
        engine.SetInputRouter(&router);
        engine.Templates().Register("FixtureTower", [](Engine& e, GameObject* parent) {
            GameObject* o = e.CreateObject("Tower", parent);
            o->SetTag("Attacker");
            o->AddComponent<Sprite>()->size = {120, 120};
            o->GetComponent<Sprite>()->depth = 10;
            o->AddComponent<BoxCollider2D>()->size = {120, 120};
            o->AddComponent<BaseTower>();
            o->AddComponent<DragHandler>();
            return o;
        });
        // The battle's enemy pool is filled too; these tests need no enemy.
        engine.Templates().Register("FixtureEnemy", [](Engine& e, GameObject* parent) {
            return e.CreateObject("Enemy", parent);
        });
        engine.Templates().Register("HandBoard", [this](Engine& e, GameObject*) {
            Build(e);
            return board;
        });
        engine.Instantiate("HandBoard");
        engine.RunFrame(0);
    }

    void Build(Engine& e) {
        data = &InertData();
        for (int k = 0; k < 12; ++k) {
            TowerData row;
            row.number = k;
            row.cost = kCosts[static_cast<size_t>(k)];
            row.range = 300;
            row.hp = 10;
            row.power = 2;
            row.speed = 1;
            row.towerClass = k == 4 ? TowerClass::Defence : TowerClass::Attack;
            row.towerType = static_cast<TowerType>(k);
            data->towerDataList.push_back(row);
        }
        data->towerLevelList.assign(12, 1);
        data->deckTowerNumDic[0] = deck;
        data->pattern2_TowerNum = {5};
        data->towerBottomName = {"Base", "Guard", "Support"};
        data->baseTowerData.hp = 20;
        data->baseTowerData.power = 3;
        data->elixir = 10;

        board = e.CreateObject("Board");
        GameObject* camObject = e.CreateObject("BoardCamera");
        boardCamera = camObject->AddComponent<Camera>();
        boardCamera->orthographicSize = 1000;
        boardCamera->uiEvents = true;
        boardCamera->cullingMask = 1u << kBoardLayer;
        GameObject* uiCamObject = e.CreateObject("UICamera");
        uiCamObject->SetLayer(kUiLayer);
        Camera* uiCamera = uiCamObject->AddComponent<Camera>();
        uiCamera->orthographicSize = 1000;
        uiCamera->uiEvents = true;
        uiCamera->cullingMask = 1u << kUiLayer;
        uiCamera->SetDepth(1);

        gc = &InertController("GameController"); // started by hand below
        gc->returnCam = {boardCamera};

        GameObject* pools = e.CreateObject("Pools");
        pool = pools->AddComponent<PoolManager>();
        for (int k = 0; k < 12; ++k)
            pool->initTower.push_back(towers == Towers::Game ? TowerTemplateName(k)
                                                             : std::string("FixtureTower"));
        pool->initEnemy = {"FixtureEnemy"};

        GameObject* popups = e.CreateObject("Popups");
        popupManager = popups->AddComponent<PopUpManager>();
        for (int i = 0; i < 4; ++i) {
            GameObject* root = e.CreateObject("Pop" + std::to_string(i), popups);
            root->AddComponent<TweenScale>();
            root->SetActive(false);
            popupManager->popupScale.emplace_back(root);
        }

        GameObject* ui = e.CreateObject("UI");
        ui->SetLayer(kUiLayer);
        upgrade = BuildHomeUpgradeButton(*ui, {400, -550});
        for (Vector2 at : kSlotAt)
            slots.push_back(AttachSlot(*BoardObject("Slot", at), SlotKind::Board));
        storage = AttachSlot(*BoardObject("Storage", kStorageAt), SlotKind::Storage);
        for (Vector2 at : kHomeAt)
            homes.push_back(AttachHomeCandidate(*BoardObject("Home", at), upgrade));
        gc->homes = {homes[0], homes[1]};

        GameObject* hand = e.CreateObject("Hand", ui);
        hand->SetLayer(kUiLayer);
        hand->SetLocalPosition({0, -800, 0});
        GameObject* dragRoot = e.CreateObject("DragRoot", ui);
        dragRoot->SetLayer(kUiLayer);
        manager = BuildHand(*hand, *dragRoot);
    }

    GameObject* BoardObject(const std::string& name, Vector2 at) {
        GameObject* o = engine.CreateObject(name, board);
        o->SetLayer(kBoardLayer);
        o->SetLocalPosition({at.x, at.y, 0});
        return o;
    }

    // What the battle controller does when it chooses candidate 0, without the waves.
    void ChooseHome() {
        homes[0]->SetHome();
        gc->mainHome = homes[0];
        manager->SetInvenStart();
        homes[1]->SetNoneHome();
        engine.RunFrame(0); // the home starts
    }

    MainTower* Home() const { return gc->MainHome(); }
    InvenTower* Card(int i) const { return manager->invenTowerArr[static_cast<size_t>(i)].Get(); }

    // Gives card i tower `number` from a deck slot that holds it.
    void SetCard(int i, int number) {
        Card(i)->SetTowerData(data->towerDataList[static_cast<size_t>(number)], number % 8, false);
    }

    // A tower of deck slot `deckNum` placed on `slot` at merge level `level`.
    BaseTower* Place(BaseSlot* slot, int deckNum, int level) {
        const int keep = manager->baseTowerLevel;
        manager->baseTowerLevel = level;
        manager->SetTower(slot->Owner(), deckNum, 1);
        manager->baseTowerLevel = keep;
        return slot->myBaseTower.Get();
    }

    // A drag of a placed tower, released over `surface` (or nothing).
    static void DragTower(BaseTower* tower, GameObject* surface) {
        DragHandler* drag = tower->dh.Get();
        drag->OnDragStart();
        drag->OnDragMove({10, 10});
        drag->OnDragRelease(surface);
    }
    // A drag of card i, released over `surface` (or nothing).
    void DragCard(int i, GameObject* surface) {
        InvenTower* card = Card(i);
        card->OnDragStart();
        card->OnDragMove({0, 300});
        card->OnDragRelease(surface);
    }

    float Elixir() const { return data->elixir; }
    void SetElixir(float value) { gc->SetResource(ResourceEnum::Elixir, value - data->elixir); }

    // Screen point of a world point seen by either camera (both size 1000 at the origin).
    Vector2 Screen(Vector2 world) const { return {270 + world.x * 0.48f, 480 - world.y * 0.48f}; }

    // A finger pressed at `from` (screen pixels) that moves to `to` in even steps, one frame
    // each, and stays down; FingerUp lifts it.
    void FingerTo(Vector2 from, Vector2 to, int steps = 8) {
        Input& in = engine.GetInput();
        in.PushTouchDown(0, from);
        engine.RunFrame(0.02f);
        for (int i = 1; i <= steps; ++i) {
            in.PushTouchMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            engine.RunFrame(0.02f);
        }
    }
    void FingerUp(Vector2 at) {
        engine.GetInput().PushTouchUp(0, at);
        engine.RunFrame(0.02f);
    }

    Towers towers;
    std::vector<int> deck;
    UiRouter router;
    DataManager* data = nullptr;
    GameObject* board = nullptr;
    Camera* boardCamera = nullptr;
    GameController* gc = nullptr;
    PoolManager* pool = nullptr;
    PopUpManager* popupManager = nullptr;
    HomeUpgradeButton upgrade;
    std::vector<BaseSlot*> slots;
    BaseSlot* storage = nullptr;
    std::vector<BaseSlot*> homes;
    TowerManager* manager = nullptr;
};

} // namespace mk::test
