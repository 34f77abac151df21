#include "platform/core/HookList.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace mk {

size_t HookList::LowerBound(unsigned long long seq) const {
    auto at = std::lower_bound(slots.begin(), slots.end(), seq,
                               [](const Slot& s, unsigned long long v) { return s.seq < v; });
    return static_cast<size_t>(at - slots.begin());
}

void HookList::Join(Component& component) {
    unsigned long long seq = component.CreationSeq();
    size_t at = LowerBound(seq);
    if (at < slots.size() && slots[at].seq == seq) {
        if (!slots[at].component) { // back into the gap it left during this walk
            slots[at].component = &component;
            --holes;
        }
        return;
    }
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(at), Slot{seq, &component});
    if (walking && at <= cursor)
        ++cursor; // behind the walker: the one being visited moved up by one
}

void HookList::Leave(Component& component) {
    size_t at = LowerBound(component.CreationSeq());
    if (at == slots.size() || slots[at].component != &component)
        return;
    // Blanked, not erased: a scene unload of thousands costs each one a search, and the
    // gaps close in one pass once they are half the list (or after the walk).
    slots[at].component = nullptr;
    ++holes;
    if (!walking && holes * 2 > slots.size())
        Compact();
}

bool HookList::Contains(const Component& component) const {
    size_t at = LowerBound(component.CreationSeq());
    return at < slots.size() && slots[at].component == &component;
}

void HookList::Compact() {
    std::erase_if(slots, [](const Slot& s) { return s.component == nullptr; });
    holes = 0;
}

} // namespace mk
