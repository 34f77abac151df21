/*
 * Turns queued device events into one consistent snapshot per frame. The Push calls for touch and
 * mouse only append; BeginFrame ages the touches, clears the per-frame flags and then hands events
 * to Apply in arrival order. When Apply refuses an event, that event stays at the front with the
 * later ones behind it, so the order is kept and the rest waits for the next frame.
 */
#include "platform/ui/Input.h"

#include <algorithm>
#include <utility>

namespace mk {

void Input::PushTouchDown(int id, Vector2 p) {
    queue.push_back({Kind::Down, id, p});
}
void Input::PushTouchMove(int id, Vector2 p) {
    queue.push_back({Kind::Move, id, p});
}
void Input::PushTouchUp(int id, Vector2 p) {
    queue.push_back({Kind::Up, id, p});
}
void Input::PushTouchCancel(int id) {
    queue.push_back({Kind::Cancel, id, {}});
}
void Input::PushMouseMove(Vector2 p) {
    queue.push_back({Kind::MouseMove, 0, p});
}
void Input::PushWheel(float dy) {
    queue.push_back({Kind::Wheel, 0, {}, dy});
}

void Input::PushMouseButton(MouseButton button, bool down) {
    Event e{Kind::MouseButton, static_cast<int>(button), {}};
    e.down = down;
    queue.push_back(e);
}

const Touch* Input::FindTouch(int id) const {
    for (const Touch& t : touches)
        if (t.id == id)
            return &t;
    return nullptr;
}

Touch* Input::Find(int id) {
    for (Touch& t : touches)
        if (t.id == id)
            return &t;
    return nullptr;
}

void Input::BeginFrame() {
    // Finished touches stay readable for the whole frame in which they ended and go only now,
    // which also frees their ids for a waiting press.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    changedThisFrame.clear();
    std::fill(std::begin(pressedThisFrame), std::end(pressedThisFrame), false);
    std::fill(std::begin(releasedThisFrame), std::end(releasedThisFrame), false);
    wheel = 0;
    // Focus loss and back are flags outside the queue, so an event held back there cannot delay
    // them.
    focusLost = std::exchange(focusLostPending, false);
    backPressed = std::exchange(backPending, false);
    while (!queue.empty() && Apply(queue.front()))
        queue.pop_front();
}

bool Input::Apply(const Event& e) {
    auto changed = [&](int id) {
        return std::find(changedThisFrame.begin(), changedThisFrame.end(), id) !=
               changedThisFrame.end();
    };
    switch (e.kind) {
    case Kind::Down: {
        // An id is not reused while its touch is listed or has changed this frame; otherwise the
        // old touch's end could be missed.
        if (Find(e.id) || changed(e.id))
            return false;
        touches.push_back({e.id, e.position, {}, TouchPhase::Began});
        changedThisFrame.push_back(e.id);
        return true;
    }
    case Kind::Move: {
        Touch* t = Find(e.id);
        if (!t)
            return true;
        // A touch that began this frame keeps Began even if it also moves, so the press is not
        // hidden. Its movement still counts below.
        if (t->phase == TouchPhase::Stationary)
            t->phase = TouchPhase::Moved;
        // Moves within a frame add up: from x 10 to 14 and then to 20 gives a delta of 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        return true;
    }
    case Kind::Up:
    case Kind::Cancel: {
        Touch* t = Find(e.id);
        // A touch that has already ended or been cancelled stays so: a late release must
        // not turn a cancelled press into a tap.
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
            return true;
        if (t->phase == TouchPhase::Began)
            return false; // let the press be seen for one frame first
        if (e.kind == Kind::Up) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        }
        t->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        changedThisFrame.push_back(e.id);
        return true;
    }
    case Kind::MouseMove: {
        mousePosition = e.position;
        if (mouseAsTouch && held[0]) {
            Event move{Kind::Move, kMouseTouchId, e.position};
            return Apply(move);
        }
        return true;
    }
    case Kind::MouseButton: {
        size_t b = static_cast<size_t>(e.id);
        // The button arrays have three entries, so a larger index is dropped here.
        if (b > 2)
            return true;
        if (mouseAsTouch && b == 0) {
            Event asTouch{e.down ? Kind::Down : Kind::Up, kMouseTouchId, mousePosition};
            // The touch goes first: if it must wait, the button state is still untouched and the
            // whole event can be tried again next frame.
            if (!Apply(asTouch))
                return false;
        }
        // With no touch involved, a quick click is not held back: down and up in one frame set
        // both the pressed and the released flag.
        if (e.down) {
            pressedThisFrame[b] = !held[b];
            held[b] = true;
        } else {
            releasedThisFrame[b] = held[b];
            held[b] = false;
        }
        return true;
    }
    case Kind::Wheel:
        wheel += e.value;
        return true;
    }
    return true;
}

} // namespace mk
