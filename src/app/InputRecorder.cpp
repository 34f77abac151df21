#include "app/InputRecorder.h"

namespace mk {

void InputRecorder::RouteInput(Engine& engine) {
    const float length = engine.GetTime().UnscaledDeltaTime();
    // A window's frames vary; a headless run's are all the nominal length.
    if (length != replay.frameTime)
        replay.frameTimes.push_back({frame, length});
    replay.Capture(engine.GetInput(), frame);
    ++frame;
    inner.RouteInput(engine);
}

} // namespace mk
