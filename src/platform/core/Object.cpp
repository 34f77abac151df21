/*
 * Keeps the table that turns a slot and generation back into a live object. Construction takes a
 * freed slot or appends one, and destruction clears it and returns it for reuse. Resolve compares
 * generations, so a reused slot does not answer to old handles.
 */
#include "platform/core/Object.h"

#include <vector>

namespace mk {

namespace {
struct HandleEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<HandleEntry> entries{HandleEntry{}}; // slot 0 is never handed out: it means "none"
    std::vector<uint32_t> freeSlots;
    std::size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
} // namespace

Object::Object() {
    HandleTable& t = Table();
    if (t.freeSlots.empty()) {
        handleSlot = static_cast<uint32_t>(t.entries.size());
        t.entries.push_back({});
    } else {
        handleSlot = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    t.entries[handleSlot].object = this;
    handleGeneration = t.entries[handleSlot].generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = Table();
    HandleEntry& e = t.entries[handleSlot];
    e.object = nullptr;
    // A handle taken at generation 1 no longer matches once this makes it 2, even after another
    // object occupies the slot.
    ++e.generation;
    t.freeSlots.push_back(handleSlot);
    --t.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const HandleTable& t = Table();
    if (slot == 0 || slot >= t.entries.size())
        return nullptr;
    const HandleEntry& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

} // namespace mk
