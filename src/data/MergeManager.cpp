/*
 * Keeps tiles paired with their objects in order of registration and searches that list from the
 * front, by object.
 */
#include "data/MergeManager.h"

#include "data/BaseMerge.h"
#include "platform/core/GameObject.h"

namespace mk {

void MergeManager::OnCreate() {
    Claim(this);
}

void MergeManager::OnDestroy() {
    Release(this);
}

void MergeManager::InitMerge(BaseMerge* bm, GameObject* go) {
    merges.emplace_back(bm, go);
}

void MergeManager::SetMerge(GameObject* go) {
    for (const MergeData& entry : merges) {
        BaseMerge* tile = entry.mergeData.Get();
        if (tile != nullptr && entry.goData.Get() == go) {
            tile->SetValue();
        }
    }
}

BaseMerge* MergeManager::ReturnMerge(GameObject* go) const {
    for (const MergeData& entry : merges) {
        // Without the null test, a null `go` would match an entry whose own object reference gives
        // null.
        if (go != nullptr && entry.goData.Get() == go) {
            return entry.mergeData.Get();
        }
    }
    return nullptr;
}

} // namespace mk
