#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/DropContainer.h"

namespace mk {

class BaseTowerCard;

// One slot of the current deck on the deck page: a drop container (its object carries the
// tag "InvenSlot") that holds at most one card.
class DeckSlot : public DropContainer {
public:
    static constexpr const char* kTag = "InvenSlot";

    // Scene data: the slot index, equal to its position in the page's slot array.
    int deckNum = 0;
    Ref<BaseTowerCard> myTowerCard;

    // The card that sat here, if any, goes back to the collection; then `btc` sits here.
    void TowerCardChange(BaseTowerCard* btc);

    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
