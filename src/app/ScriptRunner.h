#pragma once

#include "app/ScriptCommand.h"
#include "platform/core/Math.h"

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
//   the drag threshold is crossed on the way), the last step to where the dragged item is
//   dropped at the end point (the end point itself for an item dropped under the finger,
//   below it for one drawn above the finger: UiRouter::FingerForDrop), then up there;
// - pinch: two fingers (touch ids 1 and 2) about the centre on a horizontal line, from FROM
//   to TO pixels apart over a quarter second;
// - wheel: one frame of wheel movement at the last point the script used;
// - wait: frames until game time has advanced by SECONDS; frames: N frames;
// - screenshot: widgets lay themselves out when they start, at the beginning of a frame, so a
//   screenshot before the first frame lets one frame run first (after a scene load the new
//   scene's objects likewise start in the next frame); a picture that did not reach its file
//   fails the run.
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
    friend class ScriptCommandTable;
    using FrameInput = std::function<void(Engine&)>;

    // The commands, as ScriptCommandTable runs them: false when it failed (the message is
    // written).
    bool RunWait(Engine& engine, const ScriptCommand& c);
    bool RunFrames(Engine& engine, const ScriptCommand& c);
    bool RunTouch(Engine& engine, const ScriptCommand& c); // tap and press
    bool RunRelease(Engine& engine, const ScriptCommand& c);
    bool RunDrag(Engine& engine, const ScriptCommand& c);
    bool RunPinch(Engine& engine, const ScriptCommand& c);
    bool RunWheel(Engine& engine, const ScriptCommand& c);
    bool RunDump(Engine& engine, const ScriptCommand& c);
    bool RunExpect(Engine& engine, const ScriptCommand& c);
    bool RunScreenshot(Engine& engine, const ScriptCommand& c);
    bool RunQuit(Engine& engine, const ScriptCommand& c);

    bool Fail(const ScriptCommand& c, const std::string& message);
    std::optional<Vector2> Resolve(Engine& engine, const ScriptCommand& c, const ScriptTarget& t);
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
    long long framesLeft = 0; // empty frames still to run (frames, a screenshot's layout)
    std::optional<double> waitUntil;
    double waitLastTime = 0;
    int waitStalledFrames = 0;
    const ScriptCommand* waitCommand = nullptr;
    std::optional<Vector2> pressedAt;
    Vector2 lastPoint{270, 480};
};

} // namespace mk
