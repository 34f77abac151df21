#pragma once

#include "platform/core/Math.h"

#include <deque>
#include <functional>
#include <optional>
#include <string_view>

namespace mk {

class Engine;
class GameObject;

// A bot's finger and its think clock. A tap or a drag becomes a queue of touches, one step a
// frame, pushed into the engine's input as a window's events are, aimed at objects as the
// interface cameras show them: every touch goes through the same routing as a person's.
// Between two decisions the bot waits on the clock, in real (unscaled) seconds.
class TouchDriver {
public:
    // Frames a drag takes from press to release (past the drag threshold on the way).
    static constexpr int kDragSteps = 6;

    // Pushes the next queued touch into the input; false when none was queued.
    bool Step(Engine& engine);
    bool Busy() const { return !pending.empty(); }

    // True once the clock has reached the next decision.
    bool ThinkDue(double now) const { return now >= nextThink; }
    // The next decision `seconds` from `now`.
    void ThinkIn(double now, double seconds) { nextThink = now + seconds; }

    // Nothing is queued when `target` is not on the screen.
    void Tap(Engine& engine, const GameObject& target);
    // Taps the object at `path` when it is there and active.
    void TapPath(Engine& engine, std::string_view path);
    void Drag(Engine& engine, const GameObject& from, const GameObject& to);

    // Where a finger must go to touch `o`: the centre of its collider (else its widget, else
    // its position) as the topmost interface camera that sees its layer shows it; nothing
    // when no camera shows it on the screen.
    static std::optional<Vector2> ScreenPoint(const Engine& engine, const GameObject& o);
    static bool OnScreen(const Engine& engine, const GameObject& o) {
        return ScreenPoint(engine, o).has_value();
    }
    static bool Active(const GameObject* o);

private:
    using Touch = std::function<void(Engine&)>;
    std::deque<Touch> pending;
    double nextThink = 0;
};

} // namespace mk
