#pragma once

#include <cstddef>
#include <cstdint>

namespace mk {

// Base of everything a `Ref<T>` can point at (game objects and components).
// Each object holds a slot in a process-wide handle table; the slot's generation is bumped
// when the object dies, so a handle taken earlier then reads as empty instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleSlot() const { return handleSlot; }
    uint32_t HandleGeneration() const { return handleGeneration; }

    // The live object behind a handle, or nullptr when it has died.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    // Number of live objects (for leak checks in tests).
    static std::size_t LiveCount();

private:
    uint32_t handleSlot;
    uint32_t handleGeneration;
};

} // namespace mk
