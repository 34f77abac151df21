#pragma once

#include <cstddef>
#include <vector>

namespace mk {

class Component;

// The components that take one per-frame hook (update, fixed step or late update), in
// creation order. Joining costs a search and a shift, leaving a search, never a scan of the
// scene, and both are safe while the list is being walked: one that leaves is blanked and the
// gaps close later; one that joins ahead of the walker is visited in this same walk, one
// that joins behind it waits for the next, just as if every component were checked in order.
class HookList {
public:
    void Join(Component& component);
    void Leave(Component& component);
    bool Contains(const Component& component) const;
    size_t Size() const { return slots.size() - holes; }

    // Calls `hook` on every member in creation order. Walks do not nest.
    template <typename Hook>
    void ForEach(Hook hook) {
        walking = true;
        for (cursor = 0; cursor < slots.size(); ++cursor)
            if (Component* c = slots[cursor].component)
                hook(*c);
        walking = false;
        if (holes > 0)
            Compact();
    }

private:
    struct Slot {
        unsigned long long seq; // the component's creation sequence, the sort key
        Component* component;   // nullptr once it left during a walk
    };
    size_t LowerBound(unsigned long long seq) const;
    void Compact();

    std::vector<Slot> slots;
    size_t cursor = 0;
    size_t holes = 0;
    bool walking = false;
};

} // namespace mk
