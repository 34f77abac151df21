#pragma once

#include "app/Replay.h"
#include "platform/core/Engine.h"

#include <string>

namespace mk {

// Stands between the engine and its input router: every frame it writes down the input the
// engine took in (after the input phase, before the UI messages), then lets the router
// deliver it. The replay it fills plays the run back (see Replay).
class InputRecorder : public InputRouter {
public:
    // `inner` delivers the UI messages; it must outlive the recorder's use.
    InputRecorder(InputRouter& inner, Replay& replay) : inner(inner), replay(replay) {}

    void RouteInput(Engine& engine) override;
    long long FramesSeen() const { return frame; }

private:
    InputRouter& inner;
    Replay& replay;
    long long frame = 0;
};

} // namespace mk
