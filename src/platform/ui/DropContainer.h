#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

// Marks an object as a place drag items can be dropped in: an item released over this object
// or over anything below it becomes a child of the container's object, or of `reparentTarget`
// when one is set (for a container whose items live under a grid object of its own).
class DropContainer : public Component {
public:
    void SetReparentTarget(GameObject* target);
    // Where dropped items go: reparentTarget when it is alive, else this object.
    GameObject& ReparentTarget() const;

private:
    Ref<GameObject> reparentTarget;
};

} // namespace mk
