#pragma once

#include "platform/audio/PcmClip.h"

#include <string_view>

namespace mk {

// Makes the game's sounds in code at start-up, so no sound files ship: a button click, an
// enemy hit and a quiet looping background tune. Pure arithmetic, the same samples on every
// machine; the audio back end turns the clips into playable sounds.
class SoundSynth {
public:
    // The clip names the game plays them by.
    static constexpr std::string_view kButtonClick = "ButtonClick";
    static constexpr std::string_view kEnemyHit = "EnemyHit";
    static constexpr std::string_view kBackgroundTune = "BackgroundTune";

    explicit SoundSynth(int sampleRate = 44100);

    // A short bright tick, about 70 ms.
    PcmClip ButtonClick() const;
    // A soft thump with a little crunch, about 180 ms.
    PcmClip EnemyHit() const;
    // Eight bars of a gentle tune, about 9.6 s, made to loop without a seam: notes that ring
    // past the end wrap around to the start. Kept quiet (peak about a quarter of full scale).
    PcmClip BackgroundTune() const;

private:
    int rate;
};

} // namespace mk
