#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <optional>
#include <vector>

namespace mk {

class GameObject;
class Widget;

// A clipped viewport over a content object that the finger drags. The view area is a
// rectangle of `viewSize` local units centred on the scroll view's object; the `content`
// object (a child, the first child unless set) moves inside it along `movement`.
//
// - Dragging moves the content with the finger; past an edge it moves at half the pace.
// - Released, the content keeps its speed and slows down (momentum); if it ends up past an
//   edge it springs back (edge spring), so the content never rests outside its bounds.
// - The scroll position is a fraction per axis: 0 has the content's top (or left) edge at the
//   view's top (left), 1 its bottom (right) edge at the view's bottom (right). Content smaller
//   than the view rests at 0.
// - SpringTo glides the content to a local position with a strength (higher is faster).
// - Clipping: widgets under the content are drawn cut to the view area (Widget::WorldClip),
//   and presses outside it do not reach them. Clipping holds while the object is active, also
//   when the component is disabled; disabling only stops scrolling.
// Scrolling runs on unscaled time, like tweens.
class ScrollView : public Component {
public:
    enum class Movement { Horizontal, Vertical, Free };
    enum class Axis { X, Y };

    Movement movement = Movement::Vertical;
    Vector2 viewSize{600, 800};
    bool clipping = true;
    // Speed lost per second after a release (an exponential rate).
    float deceleration = 4;
    // Edge spring strength, as for SpringTo.
    float edgeStrength = 12;
    // World units scrolled per wheel step.
    float wheelStep = 80;

    void SetContent(GameObject* object);
    GameObject* Content() const;

    // The view area in the scroll view's local units, and in world units (what is clipped).
    Rect LocalViewRect() const;
    Rect WorldClipRect() const;
    bool ClipContains(Vector2 worldPoint) const;

    // The content's extent (union of its enabled widgets) in the scroll view's local units;
    // empty when it has none.
    std::optional<Rect> ContentBounds() const;

    float ScrollFraction(Axis axis) const;
    void SetScrollFraction(Axis axis, float fraction);
    void SpringTo(Vector3 contentLocalPosition, float strength);
    bool IsSpringing() const { return springing; }
    // Puts the content back inside its bounds, at once or by the edge spring.
    void RestrictWithinBounds(bool instant);

    // Driven by the input router.
    void BeginDrag();
    void Drag(Vector2 worldDelta);
    void EndDrag();
    void Wheel(float steps);
    bool IsDragging() const { return dragging; }
    Vector2 Velocity() const { return velocity; }

    void OnUpdate() override;
    void OnDisable() override;

private:
    // How far (local units) the content must move to sit inside its bounds.
    Vector2 OverscrollCorrection() const;
    Vector2 Constrain(Vector2 delta) const;
    void MoveContent(Vector2 localDelta);

    // The content's bounds are kept until something under it changes: a widget's place,
    // size or pivot, or what the tree holds (StructureRevision).
    struct KeptWidget {
        Ref<Widget> widget;
        unsigned moveCount;
        Vector2 size;
        Vector2 pivot;
    };
    bool KeptBoundsHold(const GameObject& c) const;
    void KeepBounds(const GameObject& c) const;

    Ref<GameObject> content;
    mutable std::vector<KeptWidget> keptWidgets;
    mutable std::optional<Rect> keptBounds;
    mutable Ref<GameObject> keptContent;
    mutable unsigned long long keptRevision = 0;
    mutable unsigned keptOwnerMoves = 0;
    mutable bool kept = false;
    bool dragging = false;
    bool springing = false;
    float springStrength = 0;
    Vector3 springTarget;
    Vector2 velocity;
    Vector2 dragMovedThisFrame;
};

} // namespace mk
