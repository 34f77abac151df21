#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/DragItem.h"

#include <string>

namespace mk {

class BaseSlot;
class BaseTower;
class GameObject;

// The drag behaviour of a placed tower. Dropped on a free slot it moves there; dropped on an
// equal tower (same tower number, equal merge levels, at most 8) it merges into it and leaves
// the board; dropped anywhere else it goes back onto its slot.
class DragHandler : public DragItem {
public:
    // How far above the finger a dragged tower is drawn, in interface units, so the finger
    // does not hide it.
    static constexpr float kLiftAboveFinger = 120;

    Ref<GameObject> startParent; // the tower's parent when the drag began
    Ref<BaseTower> myBaseTower;  // the tower on the same object
    Ref<BaseSlot> myBaseSlot;    // the slot the tower was last registered on
    std::string slotName;

    // Called when the tower is initialised: takes the tower on this object, registers it with
    // the nearest slot above it and makes it draggable.
    void SetInitState();

    void OnDragStart() override;
    void OnDragMove(Vector2 delta) override;
    void OnDragRelease(GameObject* surface) override;
    // Frees the slot when the tower is deactivated (given back to its pool).
    void OnDragDisable() override;
    void DumpState(DumpWriter& out) const override;

private:
    void SnapToParent();
};

} // namespace mk
