/*
 * Picks the parent for dropped items, asking the stored reference afresh on each call.
 */
#include "platform/ui/DropContainer.h"

#include "platform/core/GameObject.h"

namespace mk {

void DropContainer::SetReparentTarget(GameObject* target) {
    reparentTarget = target;
}

GameObject& DropContainer::ReparentTarget() const {
    if (GameObject* t = reparentTarget.Get())
        return *t;
    return Owner();
}

} // namespace mk
