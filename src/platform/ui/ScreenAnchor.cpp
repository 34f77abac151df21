/*
 * Compares the design frame's present growth with the growth already applied and acts on the
 * difference alone. The difference shifts the object and resizes its widgets and boxes. A screen
 * that goes back to an earlier shape gives a negative difference, which takes the earlier change
 * back.
 */
#include "platform/ui/ScreenAnchor.h"

#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/ScreenShape.h"
#include "platform/ui/Widget.h"

namespace mk {

namespace {

// The share of the growth an object moves by along one axis: out by half toward its edge.
float Share(uint8_t edges, uint8_t low, uint8_t high) {
    const bool toLow = (edges & low) != 0;
    const bool toHigh = (edges & high) != 0;
    if (toLow == toHigh)
        return 0;
    return toHigh ? 0.5f : -0.5f;
}

} // namespace

void ScreenAnchor::Apply() {
    // On a 9:18 screen the 1125 x 2000 frame grows to 1125 x 2250, so an object held at Top moves
    // up by 125.
    const Vector2 growth = ScreenShape::Grown(design, GetEngine().ScreenSize()) - design;
    const Vector2 change = growth - applied;
    if (change.x == 0 && change.y == 0)
        return;
    // Recorded in full even when no edge is set, so edges changed later affect only later growth.
    applied = growth;
    const float dx = change.x * Share(edges, Left, Right);
    const float dy = change.y * Share(edges, Bottom, Top);
    if (dx != 0 || dy != 0) {
        const Vector3 p = Owner().LocalPosition();
        Owner().SetLocalPosition({p.x + dx, p.y + dy, p.z});
    }
    Grow({growWidth ? change.x : 0, growHeight ? change.y : 0});
}

void ScreenAnchor::Grow(Vector2 by) {
    if (by.x == 0 && by.y == 0)
        return;
    for (Widget* w : Owner().GetComponents<Widget>())
        w->size = w->size + by;
    for (BoxCollider2D* box : Owner().GetComponents<BoxCollider2D>())
        box->size = box->size + by;
}

void ScreenAnchor::DumpState(DumpWriter& out) const {
    out.Set("grownX", applied.x);
    out.Set("grownY", applied.y);
}

} // namespace mk
