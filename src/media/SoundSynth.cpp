#include "media/SoundSynth.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mk {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float MidiToHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// A short linear ramp at both ends so no clip starts or stops with a pop.
void FadeEnds(std::vector<float>& buffer, int rate, float seconds) {
    const size_t n = std::min(buffer.size() / 2, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

// Scales so the loudest sample is `peak` of full scale (nothing when silent).
void Normalize(std::vector<float>& buffer, float peak) {
    float loudest = 0;
    for (float s : buffer)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0)
        return;
    const float g = peak / loudest;
    for (float& s : buffer)
        s *= g;
}

PcmClip ToPcm(const std::vector<float>& buffer, int rate) {
    PcmClip clip;
    clip.sampleRate = rate;
    clip.samples.reserve(buffer.size());
    for (float s : buffer) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        clip.samples.push_back(static_cast<int16_t>(std::lround(clamped * 32767.0f)));
    }
    return clip;
}

// A plucked note: a sine with a little second and third harmonic, a 4 ms attack and an
// exponential decay. Added into `buffer` from `start` seconds; with `wrap`, the tail that runs
// past the end continues at the start (for loops).
void AddPluck(std::vector<float>& buffer, int rate, float start, float hz, float length, float amp,
              float decay, bool wrap) {
    const size_t begin = static_cast<size_t>(start * static_cast<float>(rate));
    const size_t count = static_cast<size_t>(length * static_cast<float>(rate));
    const float attack = 0.004f;
    for (size_t i = 0; i < count; ++i) {
        size_t at = begin + i;
        if (at >= buffer.size()) {
            if (!wrap)
                break;
            at %= buffer.size();
        }
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float env = std::exp(-t / decay);
        if (t < attack)
            env *= t / attack;
        // The last 10 ms fade to nothing so a cut-off note does not click.
        const float remaining = length - t;
        if (remaining < 0.01f)
            env *= remaining / 0.01f;
        const float ph = kTwoPi * hz * t;
        const float wave = std::sin(ph) + 0.25f * std::sin(2 * ph) + 0.08f * std::sin(3 * ph);
        buffer[at] += amp * env * wave;
    }
}

} // namespace

SoundSynth::SoundSynth(int sampleRate) : rate(sampleRate > 0 ? sampleRate : 44100) {}

PcmClip SoundSynth::ButtonClick() const {
    const float seconds = 0.07f;
    std::vector<float> buffer(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
    Random noise(0xC11Cu);
    float phase = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // A pitch that drops from 1.9 kHz to 1.2 kHz gives the tick its "tock".
        const float hz = 1200.0f + 700.0f * std::exp(-t / 0.01f);
        phase += kTwoPi * hz / static_cast<float>(rate);
        const float body = std::exp(-t / 0.014f) * (std::sin(phase) + 0.3f * std::sin(2 * phase));
        const float snap = t < 0.003f ? (noise.Value() * 2 - 1) * (1 - t / 0.003f) : 0.0f;
        buffer[i] = 0.45f * body + 0.2f * snap;
    }
    FadeEnds(buffer, rate, 0.001f);
    return ToPcm(buffer, rate);
}

PcmClip SoundSynth::EnemyHit() const {
    const float seconds = 0.18f;
    std::vector<float> buffer(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
    Random noise(0x417u);
    float phase = 0;
    float lowNoise = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // A falling thump (190 Hz down to 60 Hz) under a short burst of darkened noise.
        const float hz = 60.0f + 130.0f * std::exp(-t / 0.03f);
        phase += kTwoPi * hz / static_cast<float>(rate);
        const float thump = std::exp(-t / 0.05f) * std::sin(phase);
        lowNoise += 0.25f * ((noise.Value() * 2 - 1) - lowNoise);
        const float crunch = std::exp(-t / 0.018f) * lowNoise;
        buffer[i] = 0.6f * thump + 0.5f * crunch;
    }
    FadeEnds(buffer, rate, 0.002f);
    return ToPcm(buffer, rate);
}

PcmClip SoundSynth::BackgroundTune() const {
    // Four bars of four beats at 100 beats a minute, in eighth notes; chords C, Am, F, G.
    constexpr float kEighth = 0.3f;
    constexpr int kRest = -1;
    static constexpr int kMelody[32] = {
        76, kRest, 79, 76, 74, 72,    74,    kRest, // C
        72, kRest, 76, 72, 69, 67,    69,    kRest, // Am
        69, 72,    74, 76, 74, 72,    69,    kRest, // F
        67, 71,    74, 71, 67, kRest, kRest, kRest, // G
    };
    static constexpr int kBass[4] = {48, 45, 41, 43};
    static constexpr int kChord[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};

    const float seconds = 32 * kEighth;
    std::vector<float> buffer(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
    for (int i = 0; i < 32; ++i) {
        if (kMelody[i] != kRest)
            AddPluck(buffer, rate, i * kEighth, MidiToHz(kMelody[i]), 0.9f, 0.12f, 0.25f, true);
    }
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = static_cast<float>(bar) * 8 * kEighth;
        AddPluck(buffer, rate, barStart, MidiToHz(kBass[bar]), 2.4f, 0.11f, 0.8f, true);
        AddPluck(buffer, rate, barStart + 4 * kEighth, MidiToHz(kBass[bar]), 1.2f, 0.07f, 0.5f,
                 true);
        // A soft broken chord on the off-beats.
        for (int k = 0; k < 4; ++k) {
            const int note = kChord[bar][k % 3] + (k == 3 ? 12 : 0);
            AddPluck(buffer, rate, barStart + static_cast<float>(2 * k + 1) * kEighth,
                     MidiToHz(note), 0.5f, 0.045f, 0.15f, true);
        }
    }
    Normalize(buffer, 0.25f);
    return ToPcm(buffer, rate);
}

} // namespace mk
