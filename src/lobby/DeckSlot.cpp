#include "lobby/DeckSlot.h"

#include "lobby/BaseTowerCard.h"

#include <nlohmann/json.hpp>

namespace mk {

void DeckSlot::TowerCardChange(BaseTowerCard* btc) {
    BaseTowerCard* old = myTowerCard.Get();
    if (old != nullptr && old != btc) {
        old->ReturnCardList();
    }
    myTowerCard = btc;
}

void DeckSlot::DumpState(nlohmann::json& out) const {
    out["deckNum"] = deckNum;
    const BaseTowerCard* card = myTowerCard.Get();
    out["myTowerCard"] = card != nullptr ? card->myTowerData.number : -1;
}

} // namespace mk
