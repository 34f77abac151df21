/*
 * Shows one tower as a card and moves it between the deck's card grid, a deck slot and the change
 * panel. SetTowerData comes first: it picks the layout and fills the pictures and piece count from
 * DataManager, which must exist by then. SetSlot and ReturnCardList then keep the card's parent,
 * `set` and mySlot in step, while OnDragEnd turns a drop into a deck change.
 */
#include "lobby/BaseTowerCard.h"

#include "data/DataManager.h"
#include "data/TowerPictures.h"
#include "lobby/DeckSlot.h"
#include "lobby/LobbyController.h"
#include "lobby/TowerDeck.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

#include <string>

namespace mk {

void BaseTowerCard::OnStart() {
    DragItem::OnStart();
    LookUpCollider();
}

// Also called from ColliderChange, so the collider can be switched before OnStart has run.
void BaseTowerCard::LookUpCollider() {
    if (!col) {
        col = Owner().GetComponent<BoxCollider2D>();
    }
}

void BaseTowerCard::SetTowerData(const TowerData& td, TowerDeck* owner) {
    myTowerData = td;
    towerDeck = owner;
    // Found before SetCardState runs, since that indexes towerIcon with it. Only the layout whose
    // index equals patternNum stays active.
    patternNum = DataManager::instance->ReturnTowerPatternNum(td.number);
    for (int i = 0; i < 2; ++i) {
        if (GameObject* layout = patternObj[i].Get()) {
            layout->SetActive(i == patternNum);
        }
    }
    SetCardState();
}

void BaseTowerCard::SetCardState() {
    const DataManager& data = *DataManager::instance;
    if (patternNum == 1) {
        if (Sprite* bottom = towerBottomIcon.Get()) {
            bottom->SetSpriteName(TowerPictures::Part(
                myTowerData.towerClass,
                data.ReturnTowerBottomName(static_cast<int>(myTowerData.towerClass)), 0));
        }
    }
    if (Sprite* icon = towerIcon[patternNum].Get()) {
        icon->SetSpriteName(TowerPictures::Tower(myTowerData));
    }
    if (Sprite* frame = towerFrame.Get()) {
        frame->SetSpriteName("Sprite_Frame_" + ToString(myTowerData.towerGrade));
    }
    const int num = myTowerData.number;
    const int c = data.towerCountList[num];
    // At the highest level there is no next need (it reads 0): the card says so and shows a
    // full bar instead of dividing by nothing.
    const bool max = data.IsTowerMaxLevel(num);
    const int n = data.ReturnNeedTowerCount(num);
    if (Label* text = pieceText.Get()) {
        text->SetText(max ? std::to_string(c) + " / MAX"
                          : std::to_string(c) + " / " + std::to_string(n));
    }
    if (ProgressBar* bar = pieceBar.Get()) {
        // The bar takes a fraction: 3 pieces of 10 needed give 0.3. A need of 0 or less fills it.
        bar->SetValue(max || n <= 0 ? 1.0f : static_cast<float>(c) / static_cast<float>(n));
    }
}

void BaseTowerCard::SetSlot(DeckSlot* ds) {
    // A card moved from another slot leaves that slot empty rather than claimed twice.
    if (DeckSlot* old = mySlot.Get(); old != nullptr && old != ds && old->myTowerCard == this) {
        old->myTowerCard.Reset();
    }
    mySlot = ds;
    ds->TowerCardChange(this);
    // `ds` must not be null. KeepWorld::Yes leaves the card where it was on screen, so zeroing the
    // local position is what snaps it onto the slot.
    Owner().SetParent(&ds->Owner(), KeepWorld::Yes);
    Owner().SetLocalPosition({0, 0, 0});
    set = true;
}

void BaseTowerCard::ReturnCardList() {
    TowerDeck* deck = towerDeck.Get();
    if (deck != nullptr && deck->cardGrid) {
        Owner().SetParent(&deck->cardGrid->Owner(), KeepWorld::Yes);
        // Runs after the card has rejoined the grid, so that the layout counts it.
        deck->CardPositionReset();
    }
    set = false;
    mySlot.Reset();
    ColliderChange(true);
}

void BaseTowerCard::ColliderChange(bool on) {
    LookUpCollider();
    if (BoxCollider2D* box = col.Get()) {
        box->SetEnabled(on);
    }
}

void BaseTowerCard::SetLifted(bool on) {
    // The shift is relative, so a repeated call would add kLiftDepth twice; this guard makes each
    // raise pair with one lowering. A widget added under the card while lifted would be lowered
    // without having been raised.
    if (lifted == on) {
        return;
    }
    lifted = on;
    for (Widget* widget : Owner().GetComponentsInChildren<Widget>()) {
        widget->depth += on ? kLiftDepth : -kLiftDepth;
    }
}

void BaseTowerCard::OnTap() {
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->CallTowerState(myTowerData, set);
    }
}

void BaseTowerCard::OnDragEnd(GameObject* surface) {
    TowerDeck* deck = towerDeck.Get();
    // Dropped on nothing, the card goes back to its parent's origin; its slot and `set` are
    // unchanged.
    if (surface == nullptr) {
        Owner().SetLocalPosition({0, 0, 0});
        return;
    }
    // The surface hit may be a child of the slot, so the search goes up through its parents.
    DeckSlot* slot = surface->GetComponentInParent<DeckSlot>();
    if (slot != nullptr && slot->Owner().Tag() == DeckSlot::kTag && deck != nullptr) {
        SetSlot(slot);
        deck->ChangeDeck(slot->deckNum, myTowerData.number);
        // Once placed, the card can't be dragged until something sets this again.
        draggable = false;
        return;
    }
    // Anything else keeps the change pending with the card back on the change panel.
    if (deck != nullptr && deck->changePanel && Owner().Parent() != deck->changePanel.Get()) {
        Owner().SetParent(deck->changePanel.Get(), KeepWorld::Yes);
    }
    Owner().SetLocalPosition({0, kChangeLift, 0});
}

void BaseTowerCard::DumpState(DumpWriter& out) const {
    out.Set("number", myTowerData.number);
    out.Set("patternNum", patternNum);
    out.Set("set", set);
    out.Set("draggable", draggable);
    out.Set("pieceText", pieceText ? pieceText->Text() : std::string());
    // -1 stands for a card in no slot.
    out.Set("mySlot", mySlot ? mySlot->deckNum : -1);
    out.Set("col", col && col->Enabled());
}

} // namespace mk
