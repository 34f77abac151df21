/*
 * Gives a dragged card a way back: the drag's start saves the parent and local position, and an
 * end over no surface restores both.
 */
#include "lobby/TowerCard.h"

#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace mk {

void TowerCard::OnStart() {
    DragItem::OnStart();
    // A card number past the end of the table leaves myTowerData at its default.
    if (DataManager::instance != nullptr &&
        cardNum < static_cast<int>(DataManager::instance->towerDataList.size())) {
        myTowerData = DataManager::instance->towerDataList[cardNum];
    }
    col = Owner().GetComponent<BoxCollider2D>();
}

void TowerCard::OnDragStart() {
    DragItem::OnDragStart();
    startParent = Owner().Parent();
    startPosition = Owner().LocalPosition();
}

void TowerCard::OnDragEnd(GameObject* surface) {
    if (surface != nullptr) {
        return;
    }
    // The parent goes back first, because the saved position is local to it.
    if (GameObject* parent = startParent.Get()) {
        Owner().SetParent(parent, KeepWorld::Yes);
    }
    Owner().SetLocalPosition(startPosition);
}

void TowerCard::ReturnCardList() {
    setDeck = false;
    if (BoxCollider2D* box = col.Get()) {
        box->SetEnabled(true);
    }
}

void TowerCard::DumpState(DumpWriter& out) const {
    out.Set("cardNum", cardNum);
    out.Set("setDeck", setDeck);
}

} // namespace mk
