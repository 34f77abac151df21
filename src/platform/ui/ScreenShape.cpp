/*
 * Does two stateless aspect-ratio sums: one cuts an output down to the allowed shapes in pixels,
 * the other enlarges a design frame in world units.
 */
#include "platform/ui/ScreenShape.h"

#include <algorithm>
#include <cmath>

namespace mk {

ScreenShape::Area ScreenShape::GameArea(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    const double aspect = static_cast<double>(width) / height;
    int w = width;
    int h = height;
    // An output of 1000 x 3000 is too tall: the height becomes 2444 and the area starts at y 278.
    if (aspect < kTallest)
        h = static_cast<int>(std::lround(width / static_cast<double>(kTallest)));
    else if (aspect > kWidest)
        w = static_cast<int>(std::lround(height * static_cast<double>(kWidest)));
    w = std::clamp(w, 1, width);
    h = std::clamp(h, 1, height);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

Vector2 ScreenShape::Grown(Vector2 design, Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0 || design.x <= 0 || design.y <= 0)
        return design;
    // A 1125 x 2000 frame on a square screen has aspect 1 and becomes 2000 x 2000.
    const float aspect = screen.x / screen.y;
    // Wider than the frame: its height is kept; taller: its width.
    if (aspect * design.y >= design.x)
        return {design.y * aspect, design.y};
    return {design.x, design.x / aspect};
}

} // namespace mk
