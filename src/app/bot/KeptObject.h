#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace mk {

// The object at a path, found once and kept while it lives: finding by path compares names
// from the root down (and handed-out pooled objects are roots), so a frame that asks for the
// same object again asks the handle instead. Found again once the object is gone.
class KeptObject {
public:
    explicit KeptObject(std::string_view path) : path(path) {}

    GameObject* Get(const Engine& engine) {
        if (kept.Get() == nullptr)
            kept = engine.Find(path);
        return kept.Get();
    }
    // Forgets the object: the next Get finds it anew (a new battle's scene).
    void Reset() { kept.Reset(); }

private:
    std::string_view path;
    Ref<GameObject> kept;
};

} // namespace mk
