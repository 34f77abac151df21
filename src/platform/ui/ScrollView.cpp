/*
 * Scrolls by changing the content's local position while the view stays put. BeginDrag, Drag and
 * EndDrag follow the finger; afterwards OnUpdate runs a requested spring, or else momentum and the
 * pull back from an edge. The limits come from ContentBounds, which keeps the measured box until
 * something it depends on changes, and OverscrollCorrection turns that box into the shift that
 * brings the content back inside. A new drag, wheel step, spring or jump to a fraction cancels the
 * motion before it.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneTree.h"
#include "platform/core/Time.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {
// Below this many local units a spring is done and snaps to its end.
constexpr float kSettleDistance = 0.5f;
// Below this speed (local units per second) momentum stops.
constexpr float kRestSpeed = 1.0f;

// An axis scaled to zero yields no movement rather than an infinite one.
float SafeDivide(float a, float b) {
    return b != 0 ? a / b : 0;
}
} // namespace

void ScrollView::SetContent(GameObject* object) {
    content = object;
}

// Falls back to the first child when no content was set or the one set is gone.
GameObject* ScrollView::Content() const {
    if (GameObject* c = content.Get())
        return c;
    const auto& children = Owner().Children();
    return children.empty() ? nullptr : children.front();
}

Rect ScrollView::LocalViewRect() const {
    return Rect::FromCenter({}, {viewSize.x * 0.5f, viewSize.y * 0.5f});
}

Rect ScrollView::WorldClipRect() const {
    Rect v = LocalViewRect();
    Vector3 a = Owner().TransformPoint({v.minX, v.minY, 0});
    Vector3 b = Owner().TransformPoint({v.maxX, v.maxY, 0});
    // Under a negative scale the corners swap sides; min and max keep the rectangle the right way
    // round.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool ScrollView::ClipContains(Vector2 worldPoint) const {
    return !clipping || WorldClipRect().Contains(worldPoint);
}

std::optional<Rect> ScrollView::ContentBounds() const {
    GameObject* c = Content();
    if (!c) {
        // Forgets the old measurement, so content that appears later is measured afresh.
        kept = false;
        return std::nullopt;
    }
    if (!KeptBoundsHold(*c))
        KeepBounds(*c);
    // Empty when the content has no active widget; that answer is kept like any other.
    return keptBounds;
}

bool ScrollView::KeptBoundsHold(const GameObject& c) const {
    if (!kept || keptContent.Get() != &c || keptRevision != c.Tree().StructureRevision() ||
        keptOwnerMoves != Owner().MoveCount())
        return false;
    // A widget whose world place changed has a new move count: its object or an ancestor
    // moved since its corners were last worked out (which left it up to date).
    for (const KeptWidget& k : keptWidgets) {
        const Widget* w = k.widget.Get();
        // Size and pivot change a widget's corners without moving its object, so the move count
        // alone would not show it.
        if (!w || w->Owner().MoveCount() != k.moveCount || !(w->size == k.size) ||
            !(w->pivot == k.pivot))
            return false;
    }
    return true;
}

void ScrollView::KeepBounds(const GameObject& c) const {
    std::optional<Rect> bounds;
    keptWidgets.clear();
    for (const Widget* w : c.GetComponentsInChildren<Widget>()) {
        if (!w->IsActiveAndEnabled())
            continue;
        for (Vector2 corner : w->WorldCorners()) {
            // Measured in the owner's local space, the same units as LocalViewRect, so the two can
            // be compared directly.
            Vector2 p = Owner().InverseTransformPoint({corner.x, corner.y, 0}).XY();
            if (!bounds)
                bounds = Rect{p.x, p.y, p.x, p.y};
            bounds->minX = std::min(bounds->minX, p.x);
            bounds->minY = std::min(bounds->minY, p.y);
            bounds->maxX = std::max(bounds->maxX, p.x);
            bounds->maxY = std::max(bounds->maxY, p.y);
        }
        // The count is read after WorldCorners, because working out the corners is what brings it
        // up to date.
        keptWidgets.push_back(
            {Ref<Widget>(const_cast<Widget*>(w)), w->Owner().MoveCount(), w->size, w->pivot});
    }
    keptBounds = bounds;
    keptContent = const_cast<GameObject*>(&c);
    keptRevision = c.Tree().StructureRevision();
    keptOwnerMoves = Owner().MoveCount();
    kept = true;
}

Vector2 ScrollView::OverscrollCorrection() const {
    std::optional<Rect> bounds = ContentBounds();
    if (!bounds)
        return {};
    Rect b = *bounds;
    Rect v = LocalViewRect();
    Vector2 fix;
    // With a view from -200 to 200, content from -150 to 450 gets -50 and content from -450 to 150
    // gets +50. A zero result means nothing to correct, and an axis the movement setting blocks
    // stays at zero.
    if (movement != Movement::Vertical) {
        if (b.maxX - b.minX <= v.maxX - v.minX || b.minX > v.minX)
            fix.x = v.minX - b.minX; // small content rests at the left edge
        else if (b.maxX < v.maxX)
            fix.x = v.maxX - b.maxX;
    }
    if (movement != Movement::Horizontal) {
        if (b.maxY - b.minY <= v.maxY - v.minY || b.maxY < v.maxY)
            fix.y = v.maxY - b.maxY; // small content rests at the top edge
        else if (b.minY > v.minY)
            fix.y = v.minY - b.minY;
    }
    return fix;
}

// 0 is the left or top end and 1 the far end. Content from -300 to 500 in a view from -200 to 200
// can scroll 400 and has gone 100, so the result is 0.25. Content pulled past an edge gives a
// value outside 0..1.
float ScrollView::ScrollFraction(Axis axis) const {
    std::optional<Rect> bounds = ContentBounds();
    if (!bounds)
        return 0;
    Rect b = *bounds;
    Rect v = LocalViewRect();
    // Content that fits in the view has nowhere to scroll: it rests at 0.
    if (axis == Axis::X) {
        float scrollable = (b.maxX - b.minX) - (v.maxX - v.minX);
        return scrollable > 0 ? (v.minX - b.minX) / scrollable : 0;
    }
    float scrollable = (b.maxY - b.minY) - (v.maxY - v.minY);
    return scrollable > 0 ? (b.maxY - v.maxY) / scrollable : 0;
}

void ScrollView::SetScrollFraction(Axis axis, float fraction) {
    std::optional<Rect> bounds = ContentBounds();
    if (!bounds)
        return;
    Rect b = *bounds;
    Rect v = LocalViewRect();
    float f = std::clamp(fraction, 0.0f, 1.0f);
    springing = false;
    velocity = {};
    if (axis == Axis::X) {
        float scrollable = std::max(0.0f, (b.maxX - b.minX) - (v.maxX - v.minX));
        float now = v.minX - b.minX;
        // Scrolling further right moves the content left, hence the minus. For 800-wide content in
        // a 400-wide view, scrolled by 100, fraction 0.5 asks for 200 and moves it by -100.
        MoveContent({-(f * scrollable - now), 0});
    } else {
        float scrollable = std::max(0.0f, (b.maxY - b.minY) - (v.maxY - v.minY));
        float now = b.maxY - v.maxY;
        MoveContent({0, f * scrollable - now});
    }
}

// The target is the content's local position and is not limited to the bounds. The edge pull waits
// until the spring has finished.
void ScrollView::SpringTo(Vector3 contentLocalPosition, float strength) {
    springTarget = contentLocalPosition;
    springStrength = strength;
    springing = true;
    velocity = {};
}

void ScrollView::RestrictWithinBounds(bool instant) {
    Vector2 fix = OverscrollCorrection();
    velocity = {};
    if (instant)
        MoveContent(fix);
    // Otherwise the edge spring in OnUpdate does it.
}

void ScrollView::BeginDrag() {
    dragging = true;
    springing = false;
    velocity = {};
    dragMovedThisFrame = {};
}

void ScrollView::Drag(Vector2 worldDelta) {
    Vector3 s = Owner().WorldScale();
    // The finger's movement arrives in world units and the content moves in local ones: at scale
    // 2, 10 world units are 5 local.
    Vector2 local = Constrain({SafeDivide(worldDelta.x, s.x), SafeDivide(worldDelta.y, s.y)});
    // Past an edge the content follows the finger at half the pace.
    Vector2 fix = OverscrollCorrection();
    if (fix.x != 0)
        local.x *= 0.5f;
    if (fix.y != 0)
        local.y *= 0.5f;
    MoveContent(local);
    // Summed, since several drags may arrive before the next OnUpdate reads them.
    dragMovedThisFrame += local;
}

// The velocity last worked out in OnUpdate carries on as momentum.
void ScrollView::EndDrag() {
    dragging = false;
    Vector2 fix = OverscrollCorrection();
    // Released past an edge: no momentum, the edge spring takes it back.
    if (fix.x != 0 || fix.y != 0)
        velocity = {};
}

void ScrollView::Wheel(float steps) {
    springing = false;
    velocity = {};
    if (movement == Movement::Horizontal)
        MoveContent({steps * wheelStep, 0});
    else
        MoveContent({0, -steps * wheelStep});
    // Done at once, so a wheel step stops at the edge instead of overshooting and springing back.
    RestrictWithinBounds(true);
}

Vector2 ScrollView::Constrain(Vector2 delta) const {
    if (movement == Movement::Horizontal)
        delta.y = 0;
    if (movement == Movement::Vertical)
        delta.x = 0;
    return delta;
}

void ScrollView::MoveContent(Vector2 localDelta) {
    GameObject* c = Content();
    if (!c || (localDelta.x == 0 && localDelta.y == 0))
        return;
    Vector3 p = c->LocalPosition();
    c->SetLocalPosition({p.x + localDelta.x, p.y + localDelta.y, p.z});
}

void ScrollView::OnUpdate() {
    // Unscaled time keeps scrolling alive when game time is slowed or stopped. The check below
    // also protects the division by dt.
    float dt = GetTime().UnscaledDeltaTime();
    if (dt <= 0)
        return;
    // At a steady 10 units per 0.02 s frame the velocity goes 250, 375, 437.5 and nears 500. A
    // finger held still halves it each frame, so pausing before the release leaves little
    // momentum.
    if (dragging) {
        // The release speed: the last frames' movement, smoothed.
        velocity = velocity * 0.5f + dragMovedThisFrame * (0.5f / dt);
        dragMovedThisFrame = {};
        return;
    }
    GameObject* c = Content();
    if (!c)
        return;
    if (springing) {
        Vector3 p = c->LocalPosition();
        Vector3 d = springTarget - p;
        // The exponential approach only gets nearer and nearer, so the last stretch is closed by a
        // jump.
        if (d.Length() <= kSettleDistance) {
            c->SetLocalPosition(springTarget);
            springing = false;
        } else {
            // The covered share depends on elapsed time, not on the number of frames: with
            // strength 10, 0.1 s covers about 63% of the way, in one step or in several.
            c->SetLocalPosition(p + d * (1 - std::exp(-springStrength * dt)));
        }
        return;
    }
    if (velocity.Length() > kRestSpeed) {
        MoveContent(Constrain(velocity * dt));
        velocity = velocity * std::exp(-deceleration * dt);
    } else {
        velocity = {};
    }
    // Checked after the momentum step, so content carried past an edge loses its speed and starts
    // back in the same frame.
    Vector2 fix = OverscrollCorrection();
    if (fix.x == 0 && fix.y == 0)
        return;
    velocity = {};
    if (fix.Length() <= kSettleDistance)
        MoveContent(fix);
    else
        MoveContent(fix * (1 - std::exp(-edgeStrength * dt)));
}

// Otherwise a view disabled during a drag would still count as dragged when enabled again, and
// OnUpdate would skip its springs and momentum.
void ScrollView::OnDisable() {
    dragging = false;
    springing = false;
    velocity = {};
}

} // namespace mk
