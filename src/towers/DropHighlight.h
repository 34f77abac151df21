#pragma once

#include "platform/core/Ref.h"
#include "towers/BaseSlot.h"

namespace mk {

// The slot a dragged tower or card would land on now, tinted while the drag is over it: green
// where the drop would place or merge, red where it would place nothing. One slot at a time;
// moving on clears the one before.
class DropHighlight {
public:
    // Shows `hint` on `slot` and clears the slot shown before; none or DropHint::None shows
    // nothing.
    void Show(BaseSlot* slot, DropHint hint);
    void Clear() { Show(nullptr, DropHint::None); }
    BaseSlot* Shown() const { return slot.Get(); }

private:
    Ref<BaseSlot> slot;
};

} // namespace mk
