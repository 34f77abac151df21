#pragma once

#include "towers/BaseSlot.h"

namespace mk {

class Label;
class TweenPosition;
struct TowerData;

// A storage slot: a slot with a card display (a cost label and a picture that slide in).
// Towers moved onto it rest there without acting.
class InvenSlot : public BaseSlot {
public:
    Ref<Label> costText;       // a card's cost
    Ref<Sprite> towerIcon;     // a card's picture; nothing sets it
    Ref<TweenPosition> cardTP; // slides the card display in

    // Hides the card display while a tower is dragged (on) and shows it again after.
    void TowerDrag(bool on) override;
    // Shows td's cost on the card display and slides it in.
    void ResetCard(const TowerData& td);
};

} // namespace mk
