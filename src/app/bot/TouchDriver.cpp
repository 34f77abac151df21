/*
 * Turns taps and drags into small touch actions in a queue, which Step feeds to the engine's input
 * one per call. Screen points are worked out when the gesture is queued, except the end of a drag,
 * which is worked out when its step runs. A gesture whose objects are off the screen queues
 * nothing, so a press is never left without its release.
 */
#include "app/bot/TouchDriver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScreenPlace.h"
#include "platform/ui/UiRouter.h"

namespace mk {

namespace {

constexpr int kFinger = 0;

} // namespace

bool TouchDriver::Active(const GameObject* o) {
    return o != nullptr && o->ActiveInHierarchy();
}

bool TouchDriver::Step(Engine& engine) {
    if (pending.empty())
        return false;
    // Moved out and popped before it runs, so the call does not depend on the queue's front
    // staying in place.
    Touch touch = std::move(pending.front());
    pending.pop_front();
    touch(engine);
    return true;
}

std::optional<Vector2> TouchDriver::ScreenPoint(const Engine& engine, const GameObject& o) {
    const std::optional<Vector2> p = ScreenPlace::ScreenPoint(engine, o);
    const Vector2 screen = engine.ScreenSize();
    // The edges count as on the screen: on a 720 wide screen x = 720 is kept and 721 is not.
    if (!p || p->x < 0 || p->y < 0 || p->x > screen.x || p->y > screen.y)
        return std::nullopt;
    return p;
}

void TouchDriver::Tap(Engine& engine, const GameObject& target) {
    std::optional<Vector2> p = ScreenPoint(engine, target);
    if (!p)
        return;
    Vector2 at = *p;
    // Press and release are separate steps, so they reach the input in different Step calls.
    pending.push_back([at](Engine& e) {
        e.GetInput().PushMouseMove(at);
        e.GetInput().PushTouchDown(kFinger, at);
    });
    pending.push_back([at](Engine& e) { e.GetInput().PushTouchUp(kFinger, at); });
}

void TouchDriver::TapPath(Engine& engine, std::string_view path) {
    if (GameObject* o = engine.Find(path); Active(o))
        Tap(engine, *o);
}

void TouchDriver::Drag(Engine& engine, const GameObject& from, const GameObject& to) {
    std::optional<Vector2> a = ScreenPoint(engine, from);
    std::optional<Vector2> b = ScreenPoint(engine, to);
    if (!a || !b)
        return;
    Vector2 start = *a;
    Vector2 end = *b;
    // The last step puts the finger where the dragged item drops on the target (below it for
    // a tower or card drawn above the finger); the finger lifts there.
    Ref<DragItem> item = UiRouter::DragItemAt(engine, start);
    pending.push_back([start](Engine& e) { e.GetInput().PushTouchDown(kFinger, start); });
    // With 6 steps these moves stop at 1/6 to 5/6 of the way: a drag from x 0 to 60 goes through
    // 10, 20, 30, 40 and 50. The step after the loop makes the last move.
    for (int i = 1; i < kDragSteps; ++i) {
        Vector2 p = start + (end - start) * (static_cast<float>(i) / kDragSteps);
        pending.push_back([p](Engine& e) { e.GetInput().PushTouchMove(kFinger, p); });
    }
    // Worked out only now because it needs the finger's current position and the item as it is
    // then. If either is gone, the finger goes to the target's own point.
    pending.push_back([item, end](Engine& e) {
        const mk::Touch* finger = e.GetInput().FindTouch(kFinger);
        const DragItem* dragged = item.Get();
        e.GetInput().PushTouchMove(
            kFinger,
            finger && dragged ? UiRouter::FingerForDrop(e, *dragged, finger->position, end) : end);
    });
    pending.push_back([end](Engine& e) {
        // The last move may have ended away from `end`, so the finger lifts where it is; releasing
        // at `end` could miss the drop place.
        const mk::Touch* finger = e.GetInput().FindTouch(kFinger);
        e.GetInput().PushTouchUp(kFinger, finger ? finger->position : end);
    });
}

} // namespace mk
