#pragma once

#include <cstdint>

namespace mk {

// Holds the window's frame rate at a cap (60 frames a second unless told otherwise). Vsync
// alone is not enough: some displays refresh faster, and some drivers ignore it.
class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60);

    // Sleeps until the next frame is due; returns the real seconds since the previous call.
    float Wait();
    int FramesPerSecond() const { return fps; }

private:
    int fps;
    uint64_t frequency;
    uint64_t last;
    uint64_t due;
};

} // namespace mk
