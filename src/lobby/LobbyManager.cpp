/*
 * Hands requests on to the lobby's views and skips a view whose reference is empty. Some requests
 * reach two views: an opened box concerns the popup and the deck page, a coin check the deck page
 * and the shop.
 */
#include "lobby/LobbyManager.h"

#include "lobby/ChapterPop.h"
#include "lobby/RandomBoxPop.h"
#include "lobby/ShopPop.h"
#include "lobby/TowerDeck.h"
#include "lobby/TowerStatePop.h"
#include "platform/core/DumpWriter.h"
#include "platform/ui/ScrollView.h"

namespace mk {

// Tab numbers are signed offsets from the middle page: -1 gives a scroll target of x = -1500, 0
// gives 0 and 1 gives 1500.
void LobbyManager::ClickBottomTap(int num) {
    shownTab = num;
    if (ScrollView* scroll = centerScroll.Get()) {
        scroll->SpringTo({static_cast<float>(num) * kPageSpacing, 0, 0}, kTabSpring);
    }
    TowerDeck* deck = towerDeck.Get();
    if (deck == nullptr) {
        return;
    }
    if (num == kDeckTab) {
        deck->MoveTowerScroll(0);
    }
    deck->CancleDeckChange();
}

void LobbyManager::OpenRandomBox(int num) {
    if (RandomBoxPop* box = randomBox.Get()) {
        box->GetTowerSetting(num);
    }
    // The box added a piece to this tower, so its card on the deck page is updated as well.
    if (TowerDeck* deck = towerDeck.Get()) {
        deck->SetTowerCardState(num);
    }
}

void LobbyManager::CheckButtons() {
    if (TowerDeck* deck = towerDeck.Get()) {
        deck->CheckUpgradeButton();
    }
    if (ShopPop* shop = shopPop.Get()) {
        shop->CheckRandomBoxButton();
    }
}

// Fills the popup only; opening it is left to the controller's SetPopup.
void LobbyManager::OpenTowerState(const TowerData& td, bool set) {
    if (TowerStatePop* state = statePop.Get()) {
        state->SetTowerData(td, set);
    }
}

// Refreshes the deck page only; the controller's method of the same name stores the level.
void LobbyManager::BaseTowerUpgrade() {
    if (TowerDeck* deck = towerDeck.Get()) {
        deck->SetBaseData();
    }
}

void LobbyManager::ChapterChange(int num) {
    if (ChapterPop* chapter = chapterPop.Get()) {
        chapter->ChangeChapter(num);
    }
}

void LobbyManager::SetDeckChage(int num) {
    if (TowerDeck* deck = towerDeck.Get()) {
        deck->SetDeckChange(num);
    }
}

void LobbyManager::UpgradeTower(int num) {
    if (TowerDeck* deck = towerDeck.Get()) {
        deck->SetTowerCardState(num);
    }
}

void LobbyManager::DumpState(DumpWriter& out) const {
    out.Set("shownTab", shownTab);
}

} // namespace mk
