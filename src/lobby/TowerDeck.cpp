/*
 * Builds the collection's cards, gives the current deck's cards to their slots and runs the deck
 * change. cardList is read by tower number and deckCardList by slot; both keep null entries so
 * that the indexes hold. A change starts in SetDeckChange, which puts a card on the panel, and
 * ends in ChangeDeck or CancleDeckChange. Both endings hide the panel, free the scroll and make
 * the deck cards tappable again; changeCardNum is -1 while no change is pending.
 */
#include "lobby/TowerDeck.h"

#include "data/ButtonClickSound.h"
#include "data/DataManager.h"
#include "data/ShownNumber.h"
#include "lobby/BaseTowerCard.h"
#include "lobby/DeckSlot.h"
#include "lobby/LobbyController.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <cmath>
#include <cstdio>

namespace mk {

namespace {

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) {
        l->SetText(text);
    }
}

} // namespace

// The cards have to come first: SetCardDeckStart looks them up in cardList, which CreateTowerCard
// fills.
void TowerDeck::OnStart() {
    CreateTowerCard();
    SetCardDeckStart();
    SetBaseData();
    CheckTowerCollection();
}

void TowerDeck::CreateTowerCard() {
    cardList.clear();
    GridLayout* grid = cardGrid.Get();
    if (grid == nullptr) {
        return;
    }
    for (const TowerData& td : DataManager::instance->towerDataList) {
        GameObject* object = GetEngine().Instantiate(towerCardPrefabs, &grid->Owner());
        if (object == nullptr) {
            // The null entry holds the place, so the towers after it keep their own index.
            cardList.emplace_back(nullptr);
            continue;
        }
        // Named by tower number, so a grid sorted by name puts a returning card back in place.
        char name[16];
        // Two digits make name order match number order up to 99: Card_02 sorts before Card_10,
        // where Card_2 would sort after it.
        std::snprintf(name, sizeof name, "Card_%02d", td.number);
        object->SetName(name);
        object->SetLocalScale({1, 1, 1});
        BaseTowerCard* card = object->GetComponent<BaseTowerCard>();
        cardList.emplace_back(card);
        if (card != nullptr) {
            card->SetTowerData(td, this);
        }
    }
}

void TowerDeck::SetCardDeckStart() {
    deckCardList.clear();
    const DataManager& data = *DataManager::instance;
    for (int i = 0; i < static_cast<int>(deckSlotArr.size()); ++i) {
        const int t = data.ReturnDeckTowerNum(i);
        // A number outside cardList gives a null entry, which keeps deckCardList at one entry per
        // slot.
        BaseTowerCard* card =
            t >= 0 && t < static_cast<int>(cardList.size()) ? cardList[t].Get() : nullptr;
        deckCardList.emplace_back(card);
        if (card != nullptr && deckSlotArr[i]) {
            card->SetSlot(deckSlotArr[i].Get());
        }
    }
    CardPositionReset();
}

// Empties the slots before it fills them: a tower may be in both decks but in different slots, and
// its card has to leave the old slot before it takes the new one.
void TowerDeck::ReloadDeck() {
    for (const Ref<DeckSlot>& slot : deckSlotArr) {
        if (DeckSlot* s = slot.Get()) {
            if (BaseTowerCard* card = s->myTowerCard.Get()) {
                card->ReturnCardList();
            }
            s->myTowerCard.Reset();
        }
    }
    SetCardDeckStart();
}

void TowerDeck::SetTowerCardState(int num) {
    if (num >= 0 && num < static_cast<int>(cardList.size()) && cardList[num]) {
        cardList[num]->SetCardState();
    }
}

void TowerDeck::SetDeckChange(int num) {
    // A second choice while one is pending would strand the first card on the change panel:
    // the pending one goes back to the collection first.
    if (changeCardNum != -1) {
        CancleDeckChange();
    }
    // num has to be an index of cardList; the test below catches only a null card.
    BaseTowerCard* card = cardList[num].Get();
    GameObject* panel = changePanel.Get();
    // Leaving here means no change is pending, as changeCardNum is set only after this test.
    if (card == nullptr || panel == nullptr) {
        return;
    }
    changeCardNum = num;
    panel->SetActive(true);
    GameObject& object = card->Owner();
    object.SetActive(false);
    object.SetParent(panel, KeepWorld::Yes);
    object.SetActive(true);
    object.SetLocalPosition({0, BaseTowerCard::kChangeLift, 0});
    card->draggable = true;
    card->SetLifted(true);
    // The page is moved to its place first and then held there by turning the scroll off until the
    // change ends.
    if (ScrollView* scroll = towerScroll.Get()) {
        scroll->SetScrollFraction(ScrollView::Axis::X, 0);
        scroll->SetScrollFraction(ScrollView::Axis::Y, kChangeScroll);
        scroll->SetEnabled(false);
    }
    SetDeckCardsTappable(false);
}

// Stores the choice and leaves change mode. It does not put the card into the slot or send the
// replaced one back.
void TowerDeck::ChangeDeck(int slotNum, int cardNum) {
    changeCardNum = -1;
    if (GameObject* panel = changePanel.Get()) {
        panel->SetActive(false);
    }
    DataManager::instance->ChangeDeckTowerNum(slotNum, cardNum);
    // Done before the colliders come back on, so the loop in SetDeckCardsTappable reaches the new
    // card and no longer the one it replaced.
    deckCardList[slotNum] = cardList[cardNum];
    if (BaseTowerCard* card = cardList[cardNum].Get()) {
        card->SetLifted(false);
    }
    if (ScrollView* scroll = towerScroll.Get()) {
        scroll->SetEnabled(true);
    }
    SetDeckCardsTappable(true);
}

void TowerDeck::CancleDeckChange() {
    // With nothing pending there is nothing to undo, and -1 is no index into cardList.
    if (changeCardNum == -1) {
        return;
    }
    if (BaseTowerCard* card = cardList[changeCardNum].Get()) {
        card->Owner().SetActive(false);
        card->ReturnCardList();
        card->draggable = false;
        card->SetLifted(false);
        card->Owner().SetActive(true);
    }
    changeCardNum = -1;
    if (GameObject* panel = changePanel.Get()) {
        panel->SetActive(false);
    }
    if (ScrollView* scroll = towerScroll.Get()) {
        scroll->SetEnabled(true);
    }
    SetDeckCardsTappable(true);
}

void TowerDeck::SetDeckCardsTappable(bool on) {
    for (const Ref<BaseTowerCard>& card : deckCardList) {
        if (BaseTowerCard* c = card.Get()) {
            c->ColliderChange(on);
        }
    }
}

void TowerDeck::MoveTowerScroll(float num) {
    if (ScrollView* scroll = towerScroll.Get()) {
        scroll->SetScrollFraction(ScrollView::Axis::Y, num);
    }
}

void TowerDeck::CardPositionReset() {
    if (GridLayout* grid = cardGrid.Get()) {
        grid->Reposition();
    }
}

int TowerDeck::BaseLevel() const {
    return DataManager::instance->BaseTowerLevel();
}

void TowerDeck::SetBaseData() {
    const DataManager& data = *DataManager::instance;
    const int level = BaseLevel();
    // Each level adds half of the level 1 value: level 1 gives 1, level 2 gives 1.5 and level 5
    // gives 3.
    const float m = static_cast<float>(level) * 0.5f + 0.5f;
    SetText(baseTowerLevel, "LV. " + std::to_string(level));
    SetText(baseUPgradeCost, std::to_string(level * kBaseUpgradeCostPerLevel));
    SetText(baseHpText, ShownNumber::Of(m * data.baseTowerData.hp));
    // The fraction is cut off, not rounded: a power of 5 at level 2 is 7.5 and shows as 7.
    SetText(baseElixirText,
            std::to_string(static_cast<int>(std::floor(m * data.baseTowerData.power))));
}

// Needs a new call after the coins or the level change, as SetBaseData renews only the texts.
void TowerDeck::CheckUpgradeButton() {
    if (Button* button = baseUpgradeBtn.Get()) {
        const float cost = static_cast<float>(BaseLevel() * kBaseUpgradeCostPerLevel);
        button->SetIsEnabled(DataManager::instance->GetResources(ResourceEnum::Coin) >= cost);
    }
}

void TowerDeck::ClickUpgradeButton() {
    ButtonClickSound::Play();
    // Worked out before the upgrade, from the level being left: 300 coins at level 3. The coins
    // are tested again here, so the click does not rely on the button's last state.
    const int cost = BaseLevel() * kBaseUpgradeCostPerLevel;
    if (DataManager::instance->GetResources(ResourceEnum::Coin) >= static_cast<float>(cost) &&
        LobbyController::instance != nullptr) {
        LobbyController::instance->BaseTowerUpgrade(cost);
    }
    SetBaseData();
}

void TowerDeck::CheckTowerCollection() {
    const DataManager& data = *DataManager::instance;
    int owned = 0;
    // Level 0 counts as not owned: levels 2, 0 and 1 in a table of three towers read "2 / 3".
    for (int level : data.towerLevelList) {
        owned += level > 0 ? 1 : 0;
    }
    SetText(towerCollectionText,
            std::to_string(owned) + " / " + std::to_string(data.towerDataList.size()));
}

void TowerDeck::DumpState(DumpWriter& out) const {
    out.Set("changeCardNum", changeCardNum);
    DumpValue::List deck;
    for (const Ref<BaseTowerCard>& card : deckCardList) {
        deck.push_back(card ? card->myTowerData.number : -1);
    }
    out.Set("deckCardList", deck);
    out.Set("towerCollectionText", towerCollectionText ? towerCollectionText->Text() : "");
    out.Set("baseTowerLevel", baseTowerLevel ? baseTowerLevel->Text() : "");
    out.Set("baseUpgradeBtn", baseUpgradeBtn && baseUpgradeBtn->IsEnabled());
    out.Set("changePanel", changePanel && changePanel->ActiveSelf());
}

} // namespace mk
