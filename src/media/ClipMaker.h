#pragma once

#include "media/SoundSynth.h"

#include <optional>
#include <vector>

namespace mk {

// Makes the game's clips a piece at a time, for a caller that must keep its frames short: the
// page makes them in the lobby's first frames, where making them all at once would hold up the
// lobby's first frame and a tap. Each Step does one piece (an effect, or one note of the tune)
// and gives a clip when one is done; they come as SoundSynth::AllClips() gives them: the same
// names, order and samples.
class ClipMaker {
public:
    explicit ClipMaker(int sampleRate);

    // Does the next piece; the clip it finished, if any. Nothing once Done().
    std::optional<SoundSynth::NamedClip> Step();
    bool Done() const { return done; }

private:
    SoundSynth synth;
    size_t nextEffect = 0;
    int nextNote = 0; // of the tune, once the effects are made
    std::vector<float> tune;
    bool done = false;
};

} // namespace mk
