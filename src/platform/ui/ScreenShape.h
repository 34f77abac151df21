#pragma once

#include "platform/core/Math.h"

namespace mk {

// How the portrait game fills a screen of any shape. The interface and the board are laid out
// on a design frame of 9:16 (width to height). A screen of another shape shows more of the
// world in its long direction: a taller one more height, a wider one more width, the design
// frame whole and centred in it. Past the limits (kTallest, kWidest) the game area stops
// growing and is letterboxed at the limit's shape, centred, with bars around it.
class ScreenShape {
public:
    // Width over height.
    static constexpr float kDesignAspect = 9.0f / 16;
    // The narrowest game area (a 9:22 phone held upright) and the widest (22:9, held across).
    static constexpr float kTallest = 9.0f / 22;
    static constexpr float kWidest = 22.0f / 9;

    // A rectangle of whole pixels, origin top-left.
    struct Area {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool operator==(const Area&) const = default;
    };

    // The game area inside an output of width x height pixels: the whole output when its
    // shape lies within the limits, else the largest area at the nearer limit's shape,
    // centred. Empty for an empty output.
    static Area GameArea(int width, int height);
    // What a view whose design frame measures `design` (world units) shows on a game area of
    // `screen` pixels: the frame grown in one direction to the area's shape. The design frame
    // itself for an empty area.
    static Vector2 Grown(Vector2 design, Vector2 screen);
};

} // namespace mk
