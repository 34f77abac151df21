#pragma once

#include "media/SoundSynth.h"

#include <optional>
#include <vector>

namespace mk {

// Makes the game's clips a piece at a time, for a caller that must keep its frames short: the
// page makes them while its loading screen shows, where a frame over a tenth of a second would
// take time from the wait, and a long one in the lobby would hold up a tap. Each Step does one
// piece (an effect, or one note of the tune) and gives a clip when one is done; they come as
// SoundSynth::AllClips() gives them: the same names, order and samples.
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
