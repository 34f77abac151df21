#pragma once

#include "app/ScriptCommand.h"
#include "platform/Math.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mk {

class Engine;
class Screenshotter;

// Plays a parsed script against an engine, frame by frame, from any front end: call
// BeforeFrame before each frame. It runs the commands that take no frame (expect, dump,
// screenshot, quit) at once, and queues the input of the commands that take frames:
// - tap: finger down in one frame, up in the next (the tap is delivered in the second);
// - press / release: finger down (one frame) / up at the pressed point (one frame);
// - drag: down, then the finger moves in even steps for SECONDS (at least two frames, so
//   the drag threshold is crossed on the way), then up at the end point;
// - pinch: two fingers (touch ids 1 and 2) about the centre on a horizontal line, from FROM
//   to TO pixels apart over a quarter second;
// - wheel: one frame of wheel movement at the last point the script used;
// - wait: frames until game time has advanced by SECONDS; frames: N frames.
// Targets are resolved when their command starts: an object is aimed at the centre of its
// collider (else of its widget, else its position) as seen by the topmost UI camera that
// sees its layer.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };

    // `frameTime` is the nominal frame length, for the steps of drags and pinches.
    // Results of `dump` go to `out`, failures to `err`.
    ScriptRunner(std::vector<ScriptCommand> commands, std::string scriptName, float frameTime,
                 std::ostream& out, std::ostream& err);

    void SetScreenshotter(Screenshotter* s) { screenshotter = s; }

    Status BeforeFrame(Engine& engine);
    Status GetStatus() const { return status; }
    // 0 when finished, 1 when failed.
    int ExitCode() const;

    // Frames a wait may run without game time moving before the script gives up.
    static constexpr int kStallFrames = 600;

private:
    using FrameInput = std::function<void(Engine&)>;
    // Runs one command; false when it failed (the message is written).
    bool Start(Engine& engine, const ScriptCommand& c);
    bool Fail(const ScriptCommand& c, const std::string& message);
    std::optional<Vector2> Resolve(Engine& engine, const ScriptCommand& c, const ScriptTarget& t);
    bool Expect(Engine& engine, const ScriptCommand& c);
    bool Dump(Engine& engine, const ScriptCommand& c);
    int StepsFor(float seconds) const;

    std::vector<ScriptCommand> commands;
    std::string scriptName;
    float frameTime;
    std::ostream& out;
    std::ostream& err;
    Screenshotter* screenshotter = nullptr;
    size_t next = 0;
    Status status = Status::Running;
    std::deque<FrameInput> pending;
    std::optional<double> waitUntil;
    double waitLastTime = 0;
    int waitStalledFrames = 0;
    const ScriptCommand* waitCommand = nullptr;
    std::optional<Vector2> pressedAt;
    Vector2 lastPoint{270, 480};
};

} // namespace mk
