#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace mk {

// Keeps an interface object at the screen's edges as the screen's shape grows the design
// frame (ScreenShape::Grown): an object held at an edge moves out by half the frame's growth
// in that direction, and one that spans the screen grows its widgets and box collider by all
// of it. Laid out for the design frame; nothing moves on a screen of the design's shape.
//
// It moves its object by the change of the growth since it last looked (at enable, start and
// every update), so other movers of the object (tweens, scrolls) keep their own offsets. Meant
// for objects whose ancestors do not move with the screen.
class ScreenAnchor : public Component {
public:
    enum Edge : uint8_t { Centre = 0, Top = 1, Bottom = 2, Left = 4, Right = 8 };

    // Edge values or-ed together; Top with Bottom (or Left with Right) cancel.
    uint8_t edges = Centre;
    bool growWidth = false;
    bool growHeight = false;
    // The design frame in world units (the interface camera's view on a design-shaped screen).
    Vector2 design{1125, 2000};

    // The growth applied so far, in world units (width, height).
    Vector2 Applied() const { return applied; }

    void OnEnable() override { Apply(); }
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }
    void DumpState(DumpWriter& out) const override;

private:
    void Apply();
    void Grow(Vector2 by);

    Vector2 applied;
};

} // namespace mk
