/*
 * Keeps at most one slot tinted by clearing the previous one before the new slot is recorded.
 */
#include "towers/DropHighlight.h"

namespace mk {

void DropHighlight::Show(BaseSlot* next, DropHint hint) {
    if (hint == DropHint::None)
        next = nullptr;
    BaseSlot* shown = slot.Get();
    if (shown && shown != next)
        shown->ShowDropHint(DropHint::None);
    slot = next;
    if (next)
        next->ShowDropHint(hint);
}

} // namespace mk
