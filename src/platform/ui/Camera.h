#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace mk {

class GameObject;

// An orthographic camera at its object's world position. `orthographicSize` is half the
// visible height in world units; the width follows the screen's aspect. With a
// `designAspect` (width over height) the camera keeps a design frame of that shape, 2 x
// orthographicSize tall, whole in view: a screen narrower than the frame shows its full width
// and more height (ScreenShape::Grown). Cameras draw in `depth` order (lowest first) and see
// the objects whose layer is in `cullingMask`.
class Camera : public Component {
public:
    float orthographicSize = 1000;
    // 0: the height is always 2 x orthographicSize, whatever the screen's shape.
    float designAspect = 0;
    uint32_t cullingMask = 0xffffffffu;
    // True for cameras that see the interface: presses are routed through them.
    bool uiEvents = false;

    int Depth() const { return depth; }
    void SetDepth(int value);

    bool SeesLayer(int layer) const;
    // The visible rectangle in world units for a screen of `screen` pixels.
    Rect WorldView(Vector2 screen) const;
    Vector2 ScreenToWorld(Vector2 screenPoint, Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world, Vector2 screen) const;
    // World units per screen pixel.
    float UnitsPerPixel(Vector2 screen) const;
    // Half the visible height in world units for a screen of `screen` pixels.
    float HalfHeight(Vector2 screen) const;

protected:
    void OnEngineAttach() override;
    void OnEngineDetach() override;

private:
    friend class Engine;
    int depth = 0;
};

} // namespace mk
