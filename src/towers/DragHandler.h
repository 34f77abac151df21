#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/DragItem.h"
#include "towers/DropHighlight.h"

#include <string>

namespace mk {

class BaseSlot;
class BaseTower;
class GameObject;

// The drag behaviour of a placed tower. Dropped on a free slot it moves there; dropped on an
// equal tower (same tower number, equal merge levels, at most 8) it merges into it and leaves
// the board; dropped anywhere else it goes back onto its slot. While dragged it is drawn above
// the finger, and it is dropped where it is drawn: on what lies under the tower itself. The
// slot there shows whether it would take the tower.
class DragHandler : public DragItem {
public:
    // How far above the finger a dragged tower is drawn, in interface units, so the finger
    // does not hide it; the drop goes by where it is drawn.
    static constexpr float kLiftAboveFinger = 120;

    Ref<GameObject> startParent; // the tower's parent when the drag began
    Ref<BaseTower> myBaseTower;  // the tower on the same object
    Ref<BaseSlot> myBaseSlot;    // the slot the tower was last registered on
    std::string slotName;

    // Called when the tower is initialised: takes the tower on this object, registers it with
    // the nearest slot above it and makes it draggable.
    void SetInitState();

    // The tower itself: it drops where it is drawn.
    const GameObject* DropAnchor() const override { return &Owner(); }

    void OnDragStart() override;
    void OnDragMove(Vector2 delta) override;
    void OnDragOver(GameObject* surface) override;
    void OnDragRelease(GameObject* surface) override;
    // Frees the slot when the tower is deactivated (given back to its pool).
    void OnDragDisable() override;
    void DumpState(DumpWriter& out) const override;

private:
    // What a drop on `surface` would do: merge into a tower, move to a free slot, or neither;
    // and the slot the drop is over (shown while dragging).
    struct Drop {
        BaseTower* mergeInto = nullptr;
        BaseSlot* moveTo = nullptr;
        BaseSlot* over = nullptr;
    };
    Drop Judge(const BaseTower& tower, GameObject* surface) const;
    // The lift above the finger, in board units at the current zoom.
    Vector2 DragLift() const;
    void SnapToParent();

    DropHighlight highlight;
};

} // namespace mk
