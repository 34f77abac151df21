#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace mk {

class Collider2D;
class GameObject;
class ScrollView;

// An object that follows a finger while dragged and is dropped on the surface under it.
//
// The router starts a drag when a press on the item (or on an object under it) moves past
// the drag threshold while `draggable` is set and only one finger is down. Then:
// - OnDragStart: the item remembers its parent and switches its colliders (on its object and
//   below) off, so the surface under the finger can be found through it.
// - OnDragMove(delta), on every frame the finger moves: the item moves by delta * moveFactor
//   in world units. `delta` is the finger's movement in the world units of the interface
//   camera (the topmost UI camera), so with moveFactor 1 an item seen by that camera stays
//   under the finger; an item seen by a camera of another size sets moveFactor to the ratio
//   of the sizes.
// - OnDragOver(surface), after every move: the surface the item would be dropped on now (or
//   none), so the item can show whether it would be taken there.
// - OnDragRelease(surface), when the finger lifts: the colliders are switched back on; if the
//   surface or one of its ancestors carries an active, enabled DropContainer the item becomes
//   a child of that container (keeping its world position), otherwise it goes back under the
//   parent it had before the drag; a GridLayout on the new parent is repositioned. Then
//   OnDragEnd(surface) runs.
// - OnDragDisable, when the item is deactivated or disabled (mid-drag or not): a drag in
//   progress ends at once: colliders back on, no release hook, no re-parenting (the item
//   stays where it is; the hierarchy must not change while it is being deactivated).
// The surface is the object under the drop point: the finger, or, for an item with a drop
// anchor, the anchor's world position as the topmost UI camera that sees it shows it. An item
// whose picture is drawn away from the finger (lifted clear of it) names that picture as its
// anchor, so it lands where the player sees it.
// A subclass overrides the hooks and calls the base's handling where its behaviour says.
class DragItem : public Component {
public:
    bool draggable = true;
    float moveFactor = 1;

    bool IsDragging() const { return dragging; }
    // The parent the item had when its drag began (kept after the drop).
    GameObject* DragStartParent() const;

    // Before the first frame: finds the scroll view the item lives in (a press on an item
    // that is not draggable scrolls that view instead).
    void OnStart() override;
    // Calls OnDragDisable; an override of the disable behaviour goes there.
    void OnDisable() final;

    // The object whose world position is the drop point while dragged; none: the finger.
    virtual const GameObject* DropAnchor() const { return nullptr; }

    virtual void OnDragStart();
    virtual void OnDragMove(Vector2 delta);
    virtual void OnDragOver(GameObject* /*surface*/) {}
    virtual void OnDragRelease(GameObject* surface);
    // The step after the drop handling, with the same surface. The base does nothing; it is
    // the place for what follows every drop whatever the surface was.
    virtual void OnDragEnd(GameObject* /*surface*/) {}
    virtual void OnDragDisable();

    ScrollView* EnclosingScrollView() const;

private:
    void RestoreColliders();

    bool dragging = false;
    Ref<GameObject> startParent;
    Ref<ScrollView> scrollView;
    std::vector<Ref<Collider2D>> switchedOff;
};

} // namespace mk
