#include "app/bot/TouchDriver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Camera.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiRouter.h"
#include "platform/ui/Widget.h"

namespace mk {

namespace {

constexpr int kFinger = 0;

Vector2 Centre(const Rect& b) {
    return {(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f};
}

} // namespace

bool TouchDriver::Active(const GameObject* o) {
    return o != nullptr && o->ActiveInHierarchy();
}

bool TouchDriver::Step(Engine& engine) {
    if (pending.empty())
        return false;
    Touch touch = std::move(pending.front());
    pending.pop_front();
    touch(engine);
    return true;
}

std::optional<Vector2> TouchDriver::ScreenPoint(const Engine& engine, const GameObject& o) {
    Vector2 world = o.Position().XY();
    if (const Collider2D* col = o.GetComponent<Collider2D>(); col && col->Enabled())
        world = Centre(col->WorldBounds());
    else if (const Widget* w = o.GetComponent<Widget>())
        world = Centre(w->WorldBounds());
    const auto& cameras = engine.Cameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (!(*it)->uiEvents || !(*it)->IsActiveAndEnabled() || !(*it)->SeesLayer(o.Layer()))
            continue;
        Vector2 screen = engine.ScreenSize();
        Vector2 p = (*it)->WorldToScreen(world, screen);
        if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)
            return std::nullopt;
        return p;
    }
    return std::nullopt;
}

void TouchDriver::Tap(Engine& engine, const GameObject& target) {
    std::optional<Vector2> p = ScreenPoint(engine, target);
    if (!p)
        return;
    Vector2 at = *p;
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
    for (int i = 1; i < kDragSteps; ++i) {
        Vector2 p = start + (end - start) * (static_cast<float>(i) / kDragSteps);
        pending.push_back([p](Engine& e) { e.GetInput().PushTouchMove(kFinger, p); });
    }
    pending.push_back([item, end](Engine& e) {
        const mk::Touch* finger = e.GetInput().FindTouch(kFinger);
        const DragItem* dragged = item.Get();
        e.GetInput().PushTouchMove(
            kFinger,
            finger && dragged ? UiRouter::FingerForDrop(e, *dragged, finger->position, end) : end);
    });
    pending.push_back([end](Engine& e) {
        const mk::Touch* finger = e.GetInput().FindTouch(kFinger);
        e.GetInput().PushTouchUp(kFinger, finger ? finger->position : end);
    });
}

} // namespace mk
