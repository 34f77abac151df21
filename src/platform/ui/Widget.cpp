/*
 * Works out where a widget lies, how opaque it is, what clips it and what it is drawn over.
 * Geometry goes from the pivoted local rectangle through the object's transform to four corners
 * and a cached box around them, while opacity and clipping are gathered by walking up the object's
 * parents on each call.
 */
#include "platform/ui/Widget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace mk {

Rect Widget::LocalRect() const {
    // With pivot (0, 1) and size 100 x 40 this gives x 0 to 100 and y -40 to 0: the rectangle
    // hangs below the object.
    float minX = -pivot.x * size.x;
    float minY = -pivot.y * size.y;
    return {minX, minY, minX + size.x, minY + size.y};
}

std::array<Vector2, 4> Widget::WorldCorners() const {
    Rect r = LocalRect();
    const GameObject& o = Owner();
    return {o.TransformPoint({r.minX, r.minY, 0}).XY(), o.TransformPoint({r.maxX, r.minY, 0}).XY(),
            o.TransformPoint({r.maxX, r.maxY, 0}).XY(), o.TransformPoint({r.minX, r.maxY, 0}).XY()};
}

Rect Widget::WorldBounds() const {
    // The object's move count rises whenever its world transform may have changed; size and
    // pivot are all the local rectangle depends on.
    const unsigned moves = Owner().MoveCount();
    BoundsCache& k = boundsCache;
    if (k.valid && k.moveCount == moves && k.size == size && k.pivot == pivot)
        return k.bounds;
    std::array<Vector2, 4> c = WorldCorners();
    Rect b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vector2& p : c) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    k = {true, moves, size, pivot, b};
    return b;
}

float Widget::FinalAlpha() const {
    // An ancestor's tint alpha stays out: alpha 0.5 and color.a 0.8 under a parent of alpha 0.5
    // give 0.2.
    float a = alpha * color.a;
    for (const GameObject* o = Owner().Parent(); o; o = o->Parent())
        for (const Widget* w : o->GetComponents<Widget>())
            a *= w->alpha;
    return a;
}

Color Widget::FinalColor() const {
    Color c = color;
    c.a = FinalAlpha();
    return c;
}

std::optional<Rect> Widget::WorldClip() const {
    std::optional<Rect> clip;
    // A scroll view clips what lies under its content, not its own widgets (its frame).
    for (const GameObject* o = Owner().Parent(); o; o = o->Parent()) {
        const ScrollView* view = o->GetComponent<ScrollView>();
        if (!view || !view->clipping)
            continue;
        Rect r = view->WorldClipRect();
        // View areas that do not overlap leave a rectangle whose min exceeds its max, not an empty
        // optional.
        if (clip)
            r = {std::max(r.minX, clip->minX), std::max(r.minY, clip->minY),
                 std::min(r.maxX, clip->maxX), std::min(r.maxY, clip->maxY)};
        clip = r;
    }
    return clip;
}

bool Widget::DrawsBefore(const Widget& a, const Widget& b) {
    if (a.depth != b.depth)
        return a.depth < b.depth;
    return a.CreationSeq() < b.CreationSeq();
}

} // namespace mk
