#pragma once

#include <cstdint>
#include <optional>

namespace mk {

// Holds the window's frame rate at a cap (60 frames a second unless told otherwise). Vsync
// alone is not enough: some displays refresh faster, and some drivers ignore it.
class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60);

    // Sleeps until the next frame is due; returns the real seconds since the previous frame.
    float Wait();
    // For a caller woken at the display's pace (the browser's animation frames), which must
    // not sleep: the real seconds since the previous frame when a frame is due (nine tenths of
    // a period have passed, so a 60 Hz display's jitter never skips one), else nothing.
    std::optional<float> TakeDue();
    int FramesPerSecond() const { return fps; }

private:
    // The seconds from the previous frame to `now`, which becomes the previous frame.
    float TakeFrom(uint64_t now);

    int fps;
    uint64_t frequency;
    uint64_t last;
    uint64_t due;
};

} // namespace mk
