/*
 * Turns touches and the wheel into presses, taps, item drags and scrolling on the objects under
 * them. RouteInput opens a press for each touch that began, then passes movement and endings on to
 * Move and End. A press remembers what was hit at its start; once StartDrag has given it a drag
 * kind, that kind decides where later movement goes. Presses, hovers, drops and the wheel share
 * one hit test, which picks the topmost collider in draw order. Objects are held by references and
 * looked up again before use, since a handler may have removed them.
 */
#include "platform/ui/UiRouter.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScreenPlace.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <climits>

namespace mk {

namespace {

// Where a collider's object stands in the draw order: its topmost enabled widget, else the
// topmost one below it; an object that draws nothing lies under everything that draws.
struct DrawKey {
    int depth = INT_MIN;
    unsigned long long seq = 0;
    // Depth decides and the sequence number only breaks ties: of two widgets at depth 5, the one
    // with the higher number is on top.
    friend bool operator<(const DrawKey& a, const DrawKey& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.seq < b.seq;
    }
};

std::optional<DrawKey> TopWidget(const std::vector<Widget*>& widgets) {
    std::optional<DrawKey> top;
    for (const Widget* w : widgets) {
        if (!w->IsActiveAndEnabled())
            continue;
        DrawKey k{w->depth, w->CreationSeq()};
        if (!top || *top < k)
            top = k;
    }
    return top;
}

DrawKey KeyOf(const Collider2D& collider) {
    const GameObject& o = collider.Owner();
    // The object's own widget wins even over a higher child: own depth 2 with a child at depth 9
    // gives 2.
    if (std::optional<DrawKey> own = TopWidget(o.GetComponents<Widget>()))
        return *own;
    if (std::optional<DrawKey> below = TopWidget(o.GetComponentsInChildren<Widget>()))
        return *below;
    return {INT_MIN, collider.CreationSeq()};
}

// Outside the view area of a clipping scroll view above the object: not hit.
bool ClippedOut(const GameObject& o, Vector2 world) {
    // The walk starts at the parent, so a scroll view's area does not cut off a collider on its
    // own object. With nested views, one that excludes the point is enough.
    for (const GameObject* a = o.Parent(); a; a = a->Parent())
        if (const ScrollView* view = a->GetComponent<ScrollView>();
            view && !view->ClipContains(world))
            return true;
    return false;
}

// Screen pixels (y down) to world units (y up).
Vector2 ToWorldDelta(Vector2 pixels, float unitsPerPixel) {
    // At 2 units per pixel, 10 pixels right and 5 down become (20, -10).
    return {pixels.x * unitsPerPixel, -pixels.y * unitsPerPixel};
}

// Sends a message to the components of an object that are active and enabled. A list taken
// first: a handler may add components, which hear the next message.
template <typename Message>
void Send(GameObject& object, Message message) {
    std::vector<Component*> targets;
    for (const auto& c : object.Components())
        targets.push_back(c.get());
    // The state is checked just before each call, so a component disabled by an earlier handler
    // misses this same message.
    for (Component* c : targets)
        if (c->IsActiveAndEnabled())
            message(*c);
}

} // namespace

// The last active camera that takes UI events sets the scale. With none, the last camera of the
// list does, and with no cameras a pixel counts as one unit.
float UiRouter::InterfaceUnitsPerPixel(const Engine& engine) {
    const auto& cameras = engine.Cameras();
    const Camera* top = nullptr;
    for (auto it = cameras.rbegin(); it != cameras.rend() && !top; ++it)
        if ((*it)->uiEvents && (*it)->IsActiveAndEnabled())
            top = *it;
    if (!top && !cameras.empty())
        top = cameras.back();
    return top ? top->UnitsPerPixel(engine.ScreenSize()) : 1.0f;
}

UiRouter::Hit UiRouter::RaycastHit(Engine& engine, Vector2 screenPoint) {
    Vector2 screen = engine.ScreenSize();
    const auto& cameras = engine.Cameras();
    // The first camera with a hit, counted from the end of the list, settles it: depth is compared
    // only within one camera, so a high depth under an earlier camera cannot win.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera* cam = *it;
        if (!cam->uiEvents || !cam->IsActiveAndEnabled())
            continue;
        Vector2 world = cam->ScreenToWorld(screenPoint, screen);
        Hit best;
        DrawKey bestKey;
        for (Collider2D* c : engine.Physics().OverlapCircleAll(world, 0)) {
            const GameObject& o = c->Owner();
            if (!cam->SeesLayer(o.Layer()) || ClippedOut(o, world))
                continue;
            DrawKey k = KeyOf(*c);
            // The check for no hit yet lets the first candidate in whatever its key, even one
            // equal to the default key. On equal keys the one found first stays.
            if (!best.object || bestKey < k) {
                best = {&c->Owner(), c, cam};
                bestKey = k;
            }
        }
        if (best.object)
            return best;
    }
    return {};
}

GameObject* UiRouter::Raycast(Engine& engine, Vector2 screenPoint) {
    return RaycastHit(engine, screenPoint).object;
}

// Falls back to the finger's position when the item has no anchor or no camera sees it.
Vector2 UiRouter::DropPoint(Engine& engine, const DragItem& item, Vector2 finger) {
    const GameObject* anchor = item.DropAnchor();
    const Camera* camera = anchor ? ScreenPlace::CameraSeeing(engine, *anchor) : nullptr;
    if (!camera)
        return finger;
    return camera->WorldToScreen(anchor->Position().XY(), engine.ScreenSize());
}

DragItem* UiRouter::DragItemAt(Engine& engine, Vector2 screenPoint) {
    GameObject* hit = Raycast(engine, screenPoint);
    DragItem* item = hit ? hit->GetComponentInParent<DragItem>() : nullptr;
    return item && item->draggable && item->IsActiveAndEnabled() ? item : nullptr;
}

// The inverse of DropPoint: with the finger at (100, 100) and the drop point at (110, 130),
// dropping at (300, 300) needs the finger at (290, 270).
Vector2 UiRouter::FingerForDrop(Engine& engine, const DragItem& item, Vector2 finger,
                                Vector2 dropAt) {
    if (!item.IsDragging())
        return dropAt;
    // A dragged item keeps its place on screen relative to the finger, so its drop point
    // moves with the finger.
    return dropAt - (DropPoint(engine, item, finger) - finger);
}

void UiRouter::ReportHover(Engine& engine, DragItem& item, Vector2 finger) const {
    if (item.IsDragging())
        item.OnDragOver(Raycast(engine, DropPoint(engine, item, finger)));
}

// The pointer leads into the list of presses, so do not keep it across an add or an erase.
UiRouter::Press* UiRouter::Find(int touchId) {
    for (Press& p : presses)
        if (p.touchId == touchId)
            return &p;
    return nullptr;
}

const UiRouter::Press* UiRouter::Find(int touchId) const {
    for (const Press& p : presses)
        if (p.touchId == touchId)
            return &p;
    return nullptr;
}

GameObject* UiRouter::PressedObject(int touchId) const {
    const Press* p = Find(touchId);
    return p ? p->object.Get() : nullptr;
}

DragItem* UiRouter::DraggedItem(int touchId) const {
    const Press* p = Find(touchId);
    return p && p->drag == DragKind::Item ? p->item.Get() : nullptr;
}

void UiRouter::RouteInput(Engine& engine) {
    const Input& input = engine.GetInput();
    // A touch that begins at (50, 50) with a delta of (8, 0) opens its press at (42, 50), and the
    // loop below then hands those 8 pixels to Move.
    for (const Touch& t : input.Touches())
        if (t.phase == TouchPhase::Began)
            // Moves queued in the same frame already count in the touch's position.
            Begin(engine, t.id, t.position - t.deltaPosition);
    // This comes after all new presses are opened and before any movement, so two fingers landing
    // in one frame are both marked. The mark stays when one of them lifts.
    if (input.TouchCount() > 1)
        for (Press& p : presses)
            p.multiTouch = true; // a pinch: none of these fingers starts a drag or taps
    for (const Touch& t : input.Touches()) {
        Press* p = Find(t.id);
        if (!p)
            continue;
        // Movement is handled before the end, so a quick swipe that ends in this frame still meets
        // the drag threshold and is not taken for a tap.
        if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)
            Move(engine, *p, t.position, t.deltaPosition);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The press is taken out of the list first: a handler may start new input.
            Press ended = *p;
            std::erase_if(presses, [&](const Press& q) { return q.touchId == t.id; });
            End(engine, ended, t.position, t.phase == TouchPhase::Canceled);
        }
    }
    // Presses whose finger is gone without an end (the back end dropped it) are forgotten.
    std::erase_if(presses, [&](const Press& p) { return !input.FindTouch(p.touchId); });

    if (float wheel = input.WheelDelta(); wheel != 0)
        if (GameObject* hit = Raycast(engine, input.MousePosition()))
            if (ScrollView* view = hit->GetComponentInParent<ScrollView>();
                view && view->IsActiveAndEnabled())
                view->Wheel(wheel);
}

void UiRouter::Begin(Engine& engine, int touchId, Vector2 position) {
    // An older press with the same id is dropped without an end, keeping at most one press per id.
    std::erase_if(presses, [&](const Press& q) { return q.touchId == touchId; });
    Hit hit = RaycastHit(engine, position);
    Press p;
    p.touchId = touchId;
    p.startPosition = position;
    p.object = hit.object;
    p.collider = hit.collider;
    if (hit.camera)
        p.unitsPerPixel = hit.camera->UnitsPerPixel(engine.ScreenSize());
    // Listed before the message goes out, so a handler asking for the pressed object finds it. A
    // press that hit nothing is kept too.
    presses.push_back(p);
    if (hit.object)
        Send(*hit.object, [](Component& c) { c.OnPress(true); });
}

void UiRouter::Move(Engine& engine, Press& press, Vector2 position, Vector2 delta) {
    switch (press.drag) {
    case DragKind::Item: {
        DragItem* item = press.item.Get();
        if (!item || !item->IsDragging()) {
            // The threshold was already passed, so this press can neither start another drag nor
            // tap.
            press.drag = DragKind::None; // the drag was ended from outside (disabled item)
            return;
        }
        item->OnDragMove(ToWorldDelta(delta, InterfaceUnitsPerPixel(engine)));
        ReportHover(engine, *item, position);
        return;
    }
    case DragKind::Scroll:
        if (ScrollView* view = press.scroll.Get(); view && view->IsActiveAndEnabled())
            view->Drag(ToWorldDelta(delta, press.unitsPerPixel));
        return;
    case DragKind::None:
        break;
    }
    if (press.movedPastThreshold)
        return;
    // A threshold of 10 points at density 2 is 20 pixels; a distance of exactly 20 is not yet a
    // drag.
    float threshold = dragThresholdPoints * engine.DisplayDensity();
    if (Distance(position, press.startPosition) <= threshold)
        return;
    // Set before the finger count is checked, so a press that crosses the threshold during a pinch
    // gets no second chance to drag.
    press.movedPastThreshold = true;
    if (!press.multiTouch && engine.GetInput().TouchCount() == 1)
        StartDrag(engine, press, position);
}

void UiRouter::StartDrag(Engine& engine, Press& press, Vector2 position) {
    GameObject* object = press.object.Get();
    if (!object)
        return;
    Vector2 moved = position - press.startPosition;
    DragItem* item = object->GetComponentInParent<DragItem>();
    if (item && item->draggable && item->IsActiveAndEnabled()) {
        press.drag = DragKind::Item;
        press.item = item;
        item->OnDragStart();
        // The whole movement since the press, so the item stays where the finger took it.
        if (item->IsDragging())
            item->OnDragMove(ToWorldDelta(moved, InterfaceUnitsPerPixel(engine)));
        ReportHover(engine, *item, position);
        return;
    }
    // An item that cannot be dragged names its own enclosing scroll view, letting a swipe over it
    // scroll instead.
    ScrollView* view =
        item ? item->EnclosingScrollView() : object->GetComponentInParent<ScrollView>();
    if (view && view->IsActiveAndEnabled()) {
        press.drag = DragKind::Scroll;
        press.scroll = view;
        view->BeginDrag();
        // The movement gathered before the threshold is passed on too, so the content catches up
        // with the finger.
        view->Drag(ToWorldDelta(moved, press.unitsPerPixel));
    }
}

void UiRouter::End(Engine& engine, Press& press, Vector2 position, bool cancelled) {
    if (press.drag == DragKind::Item) {
        // A cancelled drag is released over null, the same as a drop where nothing is hit.
        if (DragItem* item = press.item.Get(); item && item->IsDragging())
            item->OnDragRelease(cancelled ? nullptr
                                          : Raycast(engine, DropPoint(engine, *item, position)));
    } else if (press.drag == DragKind::Scroll) {
        if (ScrollView* view = press.scroll.Get())
            view->EndDrag();
    }
    GameObject* object = press.object.Get();
    if (!object)
        return;
    // Sent after drags and cancels as well, so each object told of a press that still exists also
    // hears its release.
    Send(*object, [](Component& c) { c.OnPress(false); });
    if (cancelled || press.drag != DragKind::None || press.movedPastThreshold || press.multiTouch)
        return;
    Collider2D* collider = press.collider.Get();
    // Checked after the release message, whose handlers may have switched the object or its
    // collider off.
    if (!object->ActiveInHierarchy() || !collider || !collider->IsActiveAndEnabled())
        return;
    // A disabled button takes the tap as a refusal, and no component of the object hears OnTap.
    if (Button* button = object->GetComponent<Button>(); button && !button->IsEnabled()) {
        button->TapRefused();
        return;
    }
    Send(*object, [](Component& c) { c.OnTap(); });
}

} // namespace mk
