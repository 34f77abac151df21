/*
 * Converts between screen pixels, whose y grows downwards, and world units around the owner's
 * position, whose y grows upwards. The view rectangle and both point conversions take their scale
 * from HalfHeight, so they agree with each other.
 */
#include "platform/ui/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ScreenShape.h"

namespace mk {

void Camera::SetDepth(int value) {
    depth = value;
    // The engine's cameras are sorted by depth, so a new depth needs a new sort.
    GetEngine().SortCameras();
}

bool Camera::SeesLayer(int layer) const {
    // The range check must come first: shifting a 32-bit mask by a negative count or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
}

float Camera::HalfHeight(Vector2 screen) const {
    if (designAspect <= 0)
        return orthographicSize;
    const Vector2 design{2 * orthographicSize * designAspect, 2 * orthographicSize};
    return ScreenShape::Grown(design, screen).y / 2;
}

float Camera::UnitsPerPixel(Vector2 screen) const {
    return screen.y > 0 ? 2 * HalfHeight(screen) / screen.y : 0;
}

Rect Camera::WorldView(Vector2 screen) const {
    Vector3 p = Owner().Position();
    float halfH = HalfHeight(screen);
    float halfW = screen.y > 0 ? halfH * screen.x / screen.y : halfH;
    return Rect::FromCenter(p.XY(), {halfW, halfH});
}

Vector2 Camera::ScreenToWorld(Vector2 s, Vector2 screen) const {
    float upp = UnitsPerPixel(screen);
    Vector3 p = Owner().Position();
    // With a half height of 1000 on a screen 500 pixels high, a pixel is 4 units: a point 100
    // pixels above the middle lies 400 units above the camera.
    return {p.x + (s.x - screen.x * 0.5f) * upp, p.y - (s.y - screen.y * 0.5f) * upp};
}

Vector2 Camera::WorldToScreen(Vector2 w, Vector2 screen) const {
    float upp = UnitsPerPixel(screen);
    if (upp == 0)
        return {};
    Vector3 p = Owner().Position();
    return {(w.x - p.x) / upp + screen.x * 0.5f, screen.y * 0.5f - (w.y - p.y) / upp};
}

void Camera::OnEngineAttach() {
    GetEngine().AddCamera(*this);
}
void Camera::OnEngineDetach() {
    GetEngine().RemoveCamera(*this);
}

} // namespace mk
