#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <cstdint>

namespace mk {

// A checked handle to a game object or component. Keep one of these, never a raw pointer,
// across frames or waits: once the target is destroyed (or its scene unloaded) it reads empty.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            slot = target->HandleSlot();
            generation = target->HandleGeneration();
        }
    }

    // The target, or nullptr when there is none any more. Valid within the current call only.
    T* Get() const { return static_cast<T*>(Object::Resolve(slot, generation)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        slot = 0;
        generation = 0;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    uint32_t slot = 0;
    uint32_t generation = 0;
};

} // namespace mk
