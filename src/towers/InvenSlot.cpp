/*
 * Drives the card display through its tween: hidden during a drag, and for a new card rewound
 * before it is activated, so it does not appear where the last slide ended.
 */
#include "towers/InvenSlot.h"

#include "data/TowerData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/TweenPosition.h"

#include <string>

namespace mk {

void InvenSlot::TowerDrag(bool on) {
    if (TweenPosition* tween = cardTP.Get())
        tween->Owner().SetActive(!on);
}

void InvenSlot::ResetCard(const TowerData& td) {
    if (Label* cost = costText.Get())
        cost->SetText(std::to_string(td.cost));
    if (TweenPosition* tween = cardTP.Get()) {
        tween->ResetToBeginning();
        tween->Owner().SetActive(true);
        tween->PlayForward();
    }
}

} // namespace mk
