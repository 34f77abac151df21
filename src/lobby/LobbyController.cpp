/*
 * Turns lobby taps into changes of the stored progress, then of the views. Purchases put the price
 * and the gain into one StoreAction, and a false result leads to a fresh look at the buttons
 * instead of a popup. A stage start has two steps: the waves load at once, and a routine changes
 * the scene later. View references are checked before use, while the actions take DataManager as
 * given.
 */
#include "lobby/LobbyController.h"

#include "data/ButtonClickSound.h"
#include "data/CoinFly.h"
#include "data/CountingLabel.h"
#include "data/DataManager.h"
#include "data/PopUpManager.h"
#include "data/TowerData.h"
#include "lobby/ChapterPop.h"
#include "lobby/LobbyManager.h"
#include "lobby/TowerDeck.h"
#include "lobby/TowerStatePop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <string>

namespace mk {

void LobbyController::OnCreate() {
    Claim(this);
}

void LobbyController::OnDestroy() {
    Release(this);
}

void LobbyController::OnStart() {
    // A battle may have left the clock stopped.
    GetEngine().GetTime().timeScale = 1;
    // Adds nothing; the call is made for its CheckButtons, so the coin-dependent buttons are right
    // before the first tap.
    GetCoin(0);
    CountInClearCoins();
}

// The reward is already in the counter's real amount, so the count starts below it: with 500 real
// coins and a reward of 120 it runs from 380. The reward is taken before the counter is looked up,
// so that happens even when there is no counter.
void LobbyController::CountInClearCoins() {
    const int reward = DataManager::instance->TakeClearCoinsUnshown();
    CountingLabel* counter = CountingLabel::For(UIState::Coin);
    if (reward <= 0 || counter == nullptr) {
        return;
    }
    counter->CountFrom(counter->Real() - reward);
    // From the middle of the screen, where the clear popup stood.
    CoinFly::ToCounter(UIState::Coin, {0, 0, 0}, CoinFly::CoinsFor(reward));
}

void LobbyController::SetPopup(LobbyPopup popup, bool open) {
    if (PopUpManager* pop = popManager.Get()) {
        pop->SetPopUpState(static_cast<int>(popup), open);
    }
}

void LobbyController::CallRandomBox() {
    ButtonClickSound::Play();
    DataManager& data = *DataManager::instance;
    // A position in towerDataList; the same value goes to GetTower, the box popup and the deck
    // page's card.
    const int r = GetEngine().GetRandom().Range(0, static_cast<int>(data.towerDataList.size()));
    // The price and the piece are one purchase: stored apart, a stop between them took the
    // coins without the piece.
    const bool bought = data.StoreAction([&] {
        GetCoin(-kRandomBoxCost);
        data.GetTower(r);
    });
    if (!bought) {
        RefreshAfterUndo();
        return; // nothing was bought; the store's fault is on screen
    }
    // The box is filled and put in its first pose before the popup opens, so an earlier reveal
    // does not show.
    if (LobbyManager* manager = lobbyManager.Get()) {
        manager->OpenRandomBox(r);
    }
    SetPopup(LobbyPopup::RandomBoxPop, true);
}

// GetCoin checks the buttons inside the action, while the price is already taken off. When the
// action is undone they need this second check, or they would still reflect the lower amount.
void LobbyController::RefreshAfterUndo() {
    if (LobbyManager* manager = lobbyManager.Get()) {
        manager->CheckButtons();
    }
}

void LobbyController::CloseRandomBox() {
    ButtonClickSound::Play();
    SetPopup(LobbyPopup::RandomBoxPop, false);
}

// The contents are set before the popup opens, so it does not appear with the tower shown last.
void LobbyController::CallTowerState(const TowerData& td, bool set) {
    ButtonClickSound::Play();
    if (LobbyManager* manager = lobbyManager.Get()) {
        if (TowerStatePop* state = manager->statePop.Get()) {
            state->SetTowerData(td, set);
        }
    }
    SetPopup(LobbyPopup::TowerStatePop, true);
}

void LobbyController::CloseTowerState() {
    ButtonClickSound::Play();
    SetPopup(LobbyPopup::TowerStatePop, false);
}

void LobbyController::CallOptionPop() {
    ButtonClickSound::Play();
    SetPopup(LobbyPopup::OptionPop, true);
}

void LobbyController::CloseOptionPop() {
    ButtonClickSound::Play();
    SetPopup(LobbyPopup::OptionPop, false);
}

void LobbyController::BackButton() {
    ButtonClickSound::Play();
    if (PopUpManager* pop = popManager.Get()) {
        pop->ClickBackButton();
    }
}

void LobbyController::ClickStageButton(int num) {
    ButtonClickSound::Play();
    SetPopup(LobbyPopup::LoadingPop, true);
    // A stage whose wave text is missing or broken would start an empty battle: the loading
    // popup closes again and the player stays in the lobby (the data object logs why).
    if (!DataManager::instance->InitWaveData(num)) {
        Log::Error("Stage " + std::to_string(num + 1) + " of chapter " +
                   std::to_string(DataManager::instance->selectChapter + 1) +
                   " has no waves; the battle is not started");
        SetPopup(LobbyPopup::LoadingPop, false);
        return;
    }
    StartRoutine("SceneChangeDelay", SceneChangeDelay(SceneEnum::Ingame));
}

// The wait runs on game time, so it depends on OnStart having set timeScale back to 1; with a
// stopped clock the battle would not begin.
Routine LobbyController::SceneChangeDelay(SceneEnum scene) {
    co_await Wait(kSceneChangeSeconds);
    if (DataManager::instance != nullptr) {
        DataManager::instance->ChangeSecne(scene);
    }
}

// `cost` is a positive price, negated for GetCoin: 300 becomes -300.
void LobbyController::BaseTowerUpgrade(int cost) {
    DataManager& data = *DataManager::instance;
    // The level and its price are one action: stored apart, a stop between gave a free level.
    if (!data.StoreAction([&] {
            data.SetBaseTowerLevel(data.BaseTowerLevel() + 1);
            GetCoin(-cost);
        })) {
        RefreshAfterUndo();
    }
}

void LobbyController::ClickChapterChangeButton(int num) {
    if (LobbyManager* manager = lobbyManager.Get()) {
        if (ChapterPop* chapter = manager->chapterPop.Get()) {
            chapter->ChangeChapter(num);
        }
    }
    ButtonClickSound::Play();
}

// The number is a change, not a new total: -200 spends 200 coins.
void LobbyController::GetCoin(int num) {
    DataManager::instance->SetResources(ResourceEnum::Coin, static_cast<float>(num));
    if (LobbyManager* manager = lobbyManager.Get()) {
        manager->CheckButtons();
    }
}

// Closing the detail popup already plays the click, so none is played here.
void LobbyController::SetDeckChange(int num) {
    CloseTowerState();
    if (LobbyManager* manager = lobbyManager.Get()) {
        if (TowerDeck* deck = manager->towerDeck.Get()) {
            deck->SetDeckChange(num);
        }
    }
}

// The data changes before the card's state is set, so that the card can show the new level.
void LobbyController::UpgradeTower(int num) {
    DataManager::instance->UpgradeTower(num);
    if (LobbyManager* manager = lobbyManager.Get()) {
        if (TowerDeck* deck = manager->towerDeck.Get()) {
            deck->SetTowerCardState(num);
        }
    }
}

// The order matters: a pending change ends while the old deck is still current, then the new
// number is stored, and only then the page reloads, since ReloadDeck is given no number. A number
// out of range gets the click and nothing else.
void LobbyController::SelectDeck(int num) {
    ButtonClickSound::Play();
    if (num < 0 || num >= DataManager::kDeckCount) {
        return;
    }
    TowerDeck* deck = nullptr;
    if (LobbyManager* manager = lobbyManager.Get()) {
        deck = manager->towerDeck.Get();
    }
    if (deck != nullptr) {
        deck->CancleDeckChange();
    }
    DataManager::instance->SetDeckNum(num);
    if (deck != nullptr) {
        deck->ReloadDeck();
    }
}

} // namespace mk
