/*
 * Moves an object by the drag's steps and, on release, puts it under a drop container or back
 * under the parent it started from. OnDragStart notes that parent and switches off the item's
 * enabled colliders; OnDragRelease switches them on again, or OnDragDisable does when the item is
 * disabled in mid-drag.
 */
#include "platform/ui/DragItem.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/DropContainer.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"

namespace mk {

GameObject* DragItem::DragStartParent() const {
    return startParent.Get();
}

ScrollView* DragItem::EnclosingScrollView() const {
    // The view noted in OnStart is used first; the search up from the parent runs only when that
    // reference is empty.
    if (ScrollView* v = scrollView.Get())
        return v;
    const GameObject* parent = Owner().Parent();
    return parent ? parent->GetComponentInParent<ScrollView>() : nullptr;
}

void DragItem::OnStart() {
    const GameObject* parent = Owner().Parent();
    scrollView = parent ? parent->GetComponentInParent<ScrollView>() : nullptr;
}

void DragItem::OnDisable() {
    OnDragDisable();
}

void DragItem::OnDragStart() {
    dragging = true;
    startParent = Owner().Parent();
    switchedOff.clear();
    for (Collider2D* c : Owner().GetComponentsInChildren<Collider2D>())
        if (c->Enabled()) {
            // Only colliders that were enabled are noted, so the end of the drag does not switch
            // on one that was off before.
            c->SetEnabled(false);
            switchedOff.emplace_back(c);
        }
}

void DragItem::OnDragMove(Vector2 delta) {
    Vector3 p = Owner().Position();
    Owner().SetPosition({p.x + delta.x * moveFactor, p.y + delta.y * moveFactor, p.z});
}

void DragItem::OnDragRelease(GameObject* surface) {
    // Cleared before SetParent, so that if the move disables the item, OnDragDisable finds no drag
    // left to end.
    dragging = false;
    RestoreColliders();
    DropContainer* container = nullptr;
    // Climbs from the surface to the nearest object with an enabled container. A null surface
    // finds none, and the item returns to its starting parent.
    for (GameObject* o = surface; o && !container; o = o->Parent())
        if (DropContainer* c = o->GetComponent<DropContainer>(); c && c->IsActiveAndEnabled())
            container = c;
    GameObject* newParent = container ? &container->ReparentTarget() : startParent.Get();
    // An item is never put under itself (a container inside the item).
    if (newParent && (newParent == &Owner() || Owner().IsAncestorOf(*newParent)))
        newParent = startParent.Get();
    Owner().SetParent(newParent, KeepWorld::Yes);
    if (GridLayout* grid = newParent ? newParent->GetComponent<GridLayout>() : nullptr)
        grid->Reposition();
    // When the item returns to its starting parent, that grid has already been repositioned above.
    if (GameObject* old = startParent.Get(); old && old != newParent)
        if (GridLayout* grid = old->GetComponent<GridLayout>())
            grid->Reposition();
    // Runs last, when the item has its final parent and its colliders are back on.
    OnDragEnd(surface);
}

void DragItem::OnDragDisable() {
    if (!dragging)
        return;
    // The item stays where it is: re-parenting here would change the hierarchy while it is
    // being deactivated. Whoever deactivates a dragged item places it.
    dragging = false;
    RestoreColliders();
}

void DragItem::RestoreColliders() {
    for (const Ref<Collider2D>& c : switchedOff)
        if (Collider2D* collider = c.Get())
            collider->SetEnabled(true);
    // Emptying the list makes a second call harmless.
    switchedOff.clear();
}

} // namespace mk
