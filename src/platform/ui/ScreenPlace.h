#pragma once

#include "platform/core/Math.h"

#include <optional>

namespace mk {

class Camera;
class Engine;
class GameObject;

// Where an object is on the screen, as the touches see it: through the topmost active
// interface camera that sees its layer. For pointers that follow an object from another
// camera's world (an interface arrow over a board tower) and for automation that aims at one.
class ScreenPlace {
public:
    // The topmost active interface camera that sees `object`'s layer, or nullptr.
    static const Camera* CameraSeeing(const Engine& engine, const GameObject& object);
    // The object's rectangle in world units: its enabled collider's bounds, else its widget's,
    // else the point at its position.
    static Rect WorldBox(const GameObject& object);
    // The middle of WorldBox in screen pixels (origin top-left, y down), where a finger aimed
    // at the object goes, or nothing when no interface camera sees the object.
    static std::optional<Vector2> ScreenPoint(const Engine& engine, const GameObject& object);
    // WorldBox in screen pixels (origin top-left, y down; minY is the top edge), or nothing
    // when no interface camera sees the object.
    static std::optional<Rect> ScreenBox(const Engine& engine, const GameObject& object);
    // A screen point in the world of the camera that sees `object` (where to put a child of
    // the object's parent so that it shows at that point), or nothing without such a camera.
    static std::optional<Vector2> WorldAt(const Engine& engine, const GameObject& object,
                                          Vector2 screenPoint);
};

} // namespace mk
