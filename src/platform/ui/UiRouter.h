#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace mk {

class Camera;
class Collider2D;
class DragItem;
class GameObject;
class ScrollView;

// Turns the frame's touches into UI messages. Attach with engine.SetInputRouter(&router).
//
// - Hits: the UI cameras (cameras with uiEvents, active and enabled) are tried topmost
//   first (highest draw order). Through each, the enabled colliders of active objects on a
//   layer it sees and under the finger are candidates; a candidate outside the clip area of
//   a scroll view above it is skipped. The topmost candidate wins: the one whose widgets are
//   drawn last (highest widget depth, see Widget::DrawsBefore); the first camera with a
//   candidate decides.
// - A new touch presses the object hit: OnPress(true) to its components. Lifting it sends
//   OnPress(false) to the same object. A lift with no drag is a tap: OnTap to the object's
//   components (a Button among them runs its callbacks), unless the finger moved past the
//   threshold, more than one finger was down during the press, the collider hit is now
//   disabled or its object inactive, or the object has a Button that is not enabled (that
//   button hears TapRefused instead).
// - A press that moves more than dragThresholdPoints (screen points; times the display
//   density in pixels) starts a drag while it is the only finger: the nearest DragItem on
//   the object or its ancestors, when draggable, is dragged (DragItem hooks); otherwise the
//   nearest enabled ScrollView above it scrolls. Two fingers never start a drag.
// - While a drag item moves and when it is released, the surface is the object hit under its
//   drop point (DropPoint: the finger, or its drop anchor as a UI camera shows it); the
//   item's own colliders are off. Moves report it through OnDragOver, the release through
//   OnDragRelease.
// - The wheel scrolls the scroll view under the mouse.
class UiRouter : public InputRouter {
public:
    float dragThresholdPoints = 8;

    void RouteInput(Engine& engine) override;

    // The object whose collider is topmost under a screen point, or nullptr.
    static GameObject* Raycast(Engine& engine, Vector2 screenPoint);
    // The world units of the interface camera per screen pixel: the topmost UI camera.
    static float InterfaceUnitsPerPixel(const Engine& engine);
    // Where a dragged item held by a finger at `finger` is dropped, in screen pixels.
    static Vector2 DropPoint(Engine& engine, const DragItem& item, Vector2 finger);
    // The drag item a press at a screen point would drag, or nullptr.
    static DragItem* DragItemAt(Engine& engine, Vector2 screenPoint);
    // Where the finger that drags `item` and is now at `finger` must go to drop it at
    // `dropAt` (screen pixels): `dropAt` itself for an item dropped under the finger, or one
    // not being dragged. For automation that aims a drag at an object.
    static Vector2 FingerForDrop(Engine& engine, const DragItem& item, Vector2 finger,
                                 Vector2 dropAt);

    // The object the touch pressed, and the item it drags (for tests and the dump).
    GameObject* PressedObject(int touchId) const;
    DragItem* DraggedItem(int touchId) const;

private:
    enum class DragKind { None, Item, Scroll };
    struct Press {
        int touchId = 0;
        Vector2 startPosition;
        Ref<GameObject> object;
        Ref<Collider2D> collider;
        bool movedPastThreshold = false;
        bool multiTouch = false;
        DragKind drag = DragKind::None;
        Ref<DragItem> item;
        Ref<ScrollView> scroll;
        // World units per pixel of the camera the press hit through (scroll drags).
        float unitsPerPixel = 1;
    };
    struct Hit {
        GameObject* object = nullptr;
        Collider2D* collider = nullptr;
        const Camera* camera = nullptr;
    };
    static Hit RaycastHit(Engine& engine, Vector2 screenPoint);
    void ReportHover(Engine& engine, DragItem& item, Vector2 finger) const;
    void Begin(Engine& engine, int touchId, Vector2 position);
    void Move(Engine& engine, Press& press, Vector2 position, Vector2 delta);
    void End(Engine& engine, Press& press, Vector2 position, bool cancelled);
    void StartDrag(Engine& engine, Press& press, Vector2 position);
    Press* Find(int touchId);
    const Press* Find(int touchId) const;

    std::vector<Press> presses;
};

} // namespace mk
