#pragma once

#include "data/MergeData.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

#include <vector>

namespace mk {

class BaseMerge;
class GameObject;

// The registry of numbered tiles of a scene: maps a tile's object to its BaseMerge, so a
// dropped tile can find the tile it landed on. Entries are never removed; the registry dies
// with its scene.
class MergeManager : public Component,
                     public SingleInstance<MergeManager, InstanceRule::NewestReplaces> {
public:
    // `instance` (from SingleInstance): the manager of the current scene, the one made last.

    std::vector<MergeData> merges;

    void InitMerge(BaseMerge* bm, GameObject* go);
    // Raises every tile registered for `go` (a tile registered twice is raised twice).
    void SetMerge(GameObject* go);
    // The first tile registered for `go`, or nullptr.
    BaseMerge* ReturnMerge(GameObject* go) const;

    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace mk
