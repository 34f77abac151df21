#pragma once

#include "data/BaseMerge.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mk {

// One entry of the tile registry: a tile and the scene object it stands for.
struct MergeData {
    MergeData(BaseMerge* merge, GameObject* go) : mergeData(merge), goData(go) {}

    const Ref<BaseMerge> mergeData;
    const Ref<GameObject> goData;
};

} // namespace mk
