/*
 * Converts between an object's world place and screen pixels. Each conversion first asks
 * CameraSeeing for a camera and returns nothing without one, then maps through that camera at the
 * engine's present screen size. Nothing is stored between calls, so a caller following a moving
 * object has to ask again.
 */
#include "platform/ui/ScreenPlace.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace mk {

const Camera* ScreenPlace::CameraSeeing(const Engine& engine, const GameObject& object) {
    const std::vector<Camera*>& cameras = engine.Cameras();
    // Walked from the back, so the last matching camera in the engine's list counts as the
    // topmost.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if ((*it)->uiEvents && (*it)->IsActiveAndEnabled() && (*it)->SeesLayer(object.Layer()))
            return *it;
    return nullptr;
}

Rect ScreenPlace::WorldBox(const GameObject& object) {
    // A disabled collider is passed over in favour of the widget, whose own enabled state is not
    // looked at.
    if (const Collider2D* col = object.GetComponent<Collider2D>(); col && col->Enabled())
        return col->WorldBounds();
    if (const Widget* w = object.GetComponent<Widget>())
        return w->WorldBounds();
    const Vector2 at = object.Position().XY();
    // A box of no size: its middle is the position itself, so ScreenPoint needs no special case.
    return {at.x, at.y, at.x, at.y};
}

std::optional<Vector2> ScreenPlace::ScreenPoint(const Engine& engine, const GameObject& object) {
    const Camera* camera = CameraSeeing(engine, object);
    if (camera == nullptr)
        return std::nullopt;
    const Rect world = WorldBox(object);
    const Vector2 middle{(world.minX + world.maxX) * 0.5f, (world.minY + world.maxY) * 0.5f};
    return camera->WorldToScreen(middle, engine.ScreenSize());
}

std::optional<Rect> ScreenPlace::ScreenBox(const Engine& engine, const GameObject& object) {
    const Camera* camera = CameraSeeing(engine, object);
    if (camera == nullptr)
        return std::nullopt;
    const Rect world = WorldBox(object);
    const Vector2 screen = engine.ScreenSize();
    const Vector2 a = camera->WorldToScreen({world.minX, world.minY}, screen);
    const Vector2 b = camera->WorldToScreen({world.maxX, world.maxY}, screen);
    // World y runs up and screen y runs down, so the lower world corner has the larger pixel y.
    // Taking min and max puts the edges back in order.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::optional<Vector2> ScreenPlace::WorldAt(const Engine& engine, const GameObject& object,
                                            Vector2 screenPoint) {
    // The object serves only to choose the camera by its layer; its position plays no part in the
    // result.
    const Camera* camera = CameraSeeing(engine, object);
    if (camera == nullptr)
        return std::nullopt;
    return camera->ScreenToWorld(screenPoint, engine.ScreenSize());
}

} // namespace mk
