/*
 * Replaces the card a deck slot holds, sending the previous one back first; placing the same card
 * again does not send it back.
 */
#include "lobby/DeckSlot.h"

#include "lobby/BaseTowerCard.h"
#include "platform/core/DumpWriter.h"

namespace mk {

void DeckSlot::TowerCardChange(BaseTowerCard* btc) {
    BaseTowerCard* old = myTowerCard.Get();
    if (old != nullptr && old != btc) {
        old->ReturnCardList();
    }
    myTowerCard = btc;
}

void DeckSlot::DumpState(DumpWriter& out) const {
    out.Set("deckNum", deckNum);
    const BaseTowerCard* card = myTowerCard.Get();
    // -1 marks an empty slot.
    out.Set("myTowerCard", card != nullptr ? card->myTowerData.number : -1);
}

} // namespace mk
