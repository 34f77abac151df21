#pragma once

#include <cstdint>
#include <vector>

namespace mk {

// A mono clip of signed 16-bit samples, as the audio back end takes sounds made in code.
struct PcmClip {
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
    // The clip as a RIFF WAVE file in memory (PCM, 16-bit, mono).
    std::vector<uint8_t> ToWav() const;
};

} // namespace mk
