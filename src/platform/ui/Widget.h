#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/Visual.h"

#include <array>
#include <optional>

namespace mk {

// The base of everything the interface draws, and a container widget by itself (a plain
// Widget draws nothing; its `alpha` fades its children, so a popup root can fade as one).
//
// Geometry, exactly as the renderer draws it: `size` (inherited from Visual) is the width and
// height in the object's local units. `pivot` is the point of that rectangle that sits at the
// object's position: (0, 0) bottom-left, (0.5, 0.5) the centre, (1, 1) top-right (world y
// points up). The rectangle is then scaled by the object's world scale and rotated by its
// world rotation about the object's position.
//
// Draw order: cameras in their draw order, and within one camera by `depth` (lower first),
// ties by creation order (see DrawsBefore). A press goes to the topmost collider by the same
// order. `Enabled()` of the component is the widget's shown flag: a disabled widget is
// neither drawn nor counted in layout bounds.
class Widget : public Visual {
public:
    int depth = 0;
    Vector2 pivot{0.5f, 0.5f};
    // The tint; its alpha multiplies `alpha` for this widget only.
    Color color = Color::White();
    // This widget's opacity, which also multiplies the opacity of every widget below it.
    float alpha = 1;

    float Width() const { return size.x; }
    float Height() const { return size.y; }
    void SetWidth(float w) { size.x = w; }
    void SetHeight(float h) { size.y = h; }

    // The rectangle in local units relative to the object's position (pivot applied).
    Rect LocalRect() const;
    // The four corners in world units after scale and rotation: bottom-left, bottom-right,
    // top-right, top-left.
    std::array<Vector2, 4> WorldCorners() const;
    // The axis-aligned box around WorldCorners.
    Rect WorldBounds() const override;
    Vector2 BoundsPivot() const override { return pivot; }

    // The opacity to draw with: `alpha` and `color.a` of this widget times the `alpha` of
    // every widget on the object's ancestors.
    float FinalAlpha() const;
    // The tint with FinalAlpha as its alpha.
    Color FinalColor() const;

    // The clip rectangle in world units that the renderer must cut this widget to (and that
    // hits on its object are limited to): the intersection of the view areas of every
    // clipping scroll view above it. Empty when nothing clips it.
    std::optional<Rect> WorldClip() const;

    // Whether `a` is drawn before (under) `b` when both are seen by the same camera.
    static bool DrawsBefore(const Widget& a, const Widget& b);

private:
    // WorldBounds as last worked out, with what it came from: visibility asks for every
    // widget on every frame, and most of them stand still.
    struct BoundsCache {
        bool valid = false;
        unsigned moveCount = 0;
        Vector2 size;
        Vector2 pivot;
        Rect bounds;
    };
    mutable BoundsCache boundsCache;
};

} // namespace mk
