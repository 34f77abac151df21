#pragma once

#include "platform/core/Math.h"

#include <deque>
#include <span>
#include <vector>

namespace mk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger. Positions are screen pixels, origin top-left, y down.
struct Touch {
    int id = 0;
    Vector2 position;
    Vector2 deltaPosition; // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The frame's input state. A back end (the window, or an automation script) pushes events at
// any time; they are applied at the start of the next frame's input phase. On desktop the
// left mouse button also acts as one touch (id kMouseTouchId).
class Input {
public:
    static constexpr int kMouseTouchId = 0;

    // Feeding.
    void PushTouchDown(int id, Vector2 position);
    void PushTouchMove(int id, Vector2 position);
    void PushTouchUp(int id, Vector2 position);
    void PushTouchCancel(int id);
    void PushMouseMove(Vector2 position);
    void PushMouseButton(MouseButton button, bool down);
    void PushWheel(float dy);
    // The window stopped being the one the player uses (another window took the focus).
    void PushFocusLost() { focusLostPending = true; }
    // The phone's back key (Escape on a keyboard): seen for one frame, like focus loss.
    void PushBack() { backPending = true; }

    // Applies queued events. A touch that begins and ends within one frame is seen as begun
    // in this frame and ended in the next, so no press goes unseen.
    void BeginFrame();

    // Reading.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches[static_cast<size_t>(index)]; }
    std::span<const Touch> Touches() const { return touches; }
    const Touch* FindTouch(int id) const;
    Vector2 MousePosition() const { return mousePosition; }
    bool GetMouseButton(MouseButton b) const { return held[Index(b)]; }
    bool GetMouseButtonDown(MouseButton b) const { return pressedThisFrame[Index(b)]; }
    bool GetMouseButtonUp(MouseButton b) const { return releasedThisFrame[Index(b)]; }
    // Vertical wheel movement this frame (positive away from the user).
    float WheelDelta() const { return wheel; }
    // True for the one frame after the window lost the focus.
    bool FocusLost() const { return focusLost; }
    bool BackPressed() const { return backPressed; }

    // Desktop builds run in the development environment; phones and the browser do not.
    bool IsDevelopment() const { return development; }
    void SetDevelopment(bool value) { development = value; }
    void SetMouseActsAsTouch(bool value) { mouseAsTouch = value; }

private:
    enum class Kind { Down, Move, Up, Cancel, MouseMove, MouseButton, Wheel };
    struct Event {
        Kind kind;
        int id = 0;
        Vector2 position;
        float value = 0;
        bool down = false;
    };
    static size_t Index(MouseButton b) { return static_cast<size_t>(b); }
    Touch* Find(int id);
    // False when the event must wait for the next frame.
    bool Apply(const Event& e);

    std::deque<Event> queue;
    std::vector<Touch> touches;
    std::vector<int> changedThisFrame;
    Vector2 mousePosition;
    bool held[3] = {false, false, false};
    bool pressedThisFrame[3] = {false, false, false};
    bool releasedThisFrame[3] = {false, false, false};
    float wheel = 0;
    bool focusLostPending = false;
    bool focusLost = false;
    bool backPending = false;
    bool backPressed = false;
    bool development = true;
    bool mouseAsTouch = true;
};

} // namespace mk
