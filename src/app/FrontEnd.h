#pragma once

namespace mk {

class Engine;
class Replay;
class ScriptRunner;
class Screenshotter;
struct AppOptions;

// Runs the frame loop of a prepared engine (scene loaded, input router attached) until the
// run ends, and returns the program's exit code. The headless front end is HeadlessFrontEnd;
// a windowed one feeds window events into the engine's Input and draws every frame.
// `script` is the run's script when there is one: call its BeforeFrame before every frame
// and end the run as it says.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual int Run(Engine& engine, const AppOptions& options, ScriptRunner* script) = 0;
    // What the script's `screenshot` command draws with; nullptr when there is nothing.
    virtual Screenshotter* GetScreenshotter() { return nullptr; }
    // Shows the recorded run `replay` (kept alive by the caller for the run) instead of live
    // input: its events go into its frames, at their recorded lengths, and the run ends once
    // they are played. False when this front end cannot show one.
    virtual bool ShowReplay(const Replay& replay) {
        (void)replay;
        return false;
    }
};

} // namespace mk
