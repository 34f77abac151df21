#include "media/SoundSynth.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// A tone of `hz` with a few harmonics (`bright` 0: a sine, 1: reedy), an attack of `attack`
// seconds, held and then released over `release` seconds; added into `buffer` from `start`.
void AddTone(std::vector<float>& buffer, int rate, float start, float hz, float length, float amp,
             float attack, float release, float bright) {
    const size_t begin = static_cast<size_t>(start * static_cast<float>(rate));
    const size_t count = static_cast<size_t>((length + release) * static_cast<float>(rate));
    for (size_t i = 0; i < count && begin + i < buffer.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float env = t < attack ? t / attack : 1.0f;
        if (t > length)
            env *= std::max(0.0f, 1.0f - (t - length) / release);
        const float ph = kTwoPi * hz * t;
        const float wave =
            std::sin(ph) +
            bright * (0.5f * std::sin(2 * ph) + 0.33f * std::sin(3 * ph) + 0.2f * std::sin(4 * ph));
        buffer[begin + i] += amp * env * wave;
    }
}

// A struck sound: a tone gliding down from `hz + glide` to `hz` (the glide dying away over
// `glideSeconds`) with one overtone, decaying over `decay` seconds, under a burst of noise for
// its first `noiseSeconds`. Added into `buffer` from its start.
struct Strike {
    uint32_t seed;
    float hz;
    float glide;
    float glideSeconds;
    float decay;
    int overtone;
    float overtoneAmp;
    float noiseSeconds;
    float toneAmp;
    float noiseAmp;
};

void AddStrike(std::vector<float>& buffer, int rate, const Strike& s) {
    Random noise(s.seed);
    float phase = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float hz = s.hz + s.glide * std::exp(-t / s.glideSeconds);
        phase += kTwoPi * hz / static_cast<float>(rate);
        const float tone =
            std::exp(-t / s.decay) *
            (std::sin(phase) + s.overtoneAmp * std::sin(static_cast<float>(s.overtone) * phase));
        const float burst =
            t < s.noiseSeconds ? (noise.Value() * 2 - 1) * (1 - t / s.noiseSeconds) : 0.0f;
        buffer[i] += s.toneAmp * tone + s.noiseAmp * burst;
    }
}

std::vector<float> Silence(int rate, float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

PcmClip Finish(std::vector<float>& buffer, int rate, float peak) {
    Normalize(buffer, peak);
    FadeEnds(buffer, rate, 0.003f);
    return ToPcm(buffer, rate);
}

} // namespace

SoundSynth::SoundSynth(int sampleRate) : rate(sampleRate > 0 ? sampleRate : 44100) {}

PcmClip SoundSynth::ButtonClick() const {
    std::vector<float> buffer = Silence(rate, 0.07f);
    // A pitch that drops from 1.9 kHz to 1.2 kHz gives the tick its "tock".
    AddStrike(buffer, rate,
              {0xC11Cu, 1200.0f, 700.0f, 0.01f, 0.014f, 2, 0.3f, 0.003f, 0.45f, 0.2f});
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

namespace {

// One plucked note of the tune: from `start` seconds, `length` long, wrapping past the end.
struct TunePluck {
    float start;
    int midi;
    float length;
    float amp;
    float decay;
};

// The tune's notes in the order they are added (the order fixes the float sums, so the
// samples): the melody, then each bar's bass and broken chord.
const std::vector<TunePluck>& TunePlucks() {
    static const std::vector<TunePluck> plucks = [] {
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
        static constexpr int kChord[4][3] = {
            {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
        std::vector<TunePluck> list;
        for (int i = 0; i < 32; ++i) {
            if (kMelody[i] != kRest)
                list.push_back({static_cast<float>(i) * kEighth, kMelody[i], 0.9f, 0.12f, 0.25f});
        }
        for (int bar = 0; bar < 4; ++bar) {
            const float barStart = static_cast<float>(bar) * 8 * kEighth;
            list.push_back({barStart, kBass[bar], 2.4f, 0.11f, 0.8f});
            list.push_back({barStart + 4 * kEighth, kBass[bar], 1.2f, 0.07f, 0.5f});
            // A soft broken chord on the off-beats.
            for (int k = 0; k < 4; ++k) {
                const int note = kChord[bar][k % 3] + (k == 3 ? 12 : 0);
                list.push_back({barStart + static_cast<float>(2 * k + 1) * kEighth, note, 0.5f,
                                0.045f, 0.15f});
            }
        }
        return list;
    }();
    return plucks;
}

constexpr float kTuneSeconds = 32 * 0.3f;

} // namespace

PcmClip SoundSynth::BackgroundTune() const {
    std::vector<float> buffer = TuneBuffer();
    for (int note = 0; note < TuneNotes(); ++note)
        AddTuneNote(buffer, note);
    return FinishTune(buffer);
}

std::vector<float> SoundSynth::TuneBuffer() const {
    return std::vector<float>(static_cast<size_t>(kTuneSeconds * static_cast<float>(rate)), 0.0f);
}

int SoundSynth::TuneNotes() {
    return static_cast<int>(TunePlucks().size());
}

void SoundSynth::AddTuneNote(std::vector<float>& buffer, int note) const {
    const TunePluck& p = TunePlucks().at(static_cast<size_t>(note));
    AddPluck(buffer, rate, p.start, MidiToHz(p.midi), p.length, p.amp, p.decay, true);
}

PcmClip SoundSynth::FinishTune(std::vector<float>& buffer) const {
    Normalize(buffer, 0.25f);
    return ToPcm(buffer, rate);
}

PcmClip SoundSynth::TowerPlace() const {
    std::vector<float> buffer = Silence(rate, 0.16f);
    // A knock (noise for 6 ms) over a ring that settles from 420 Hz to 300 Hz.
    AddStrike(buffer, rate, {0x91ACu, 300.0f, 120.0f, 0.02f, 0.05f, 3, 0.2f, 0.006f, 0.7f, 0.35f});
    return Finish(buffer, rate, 0.5f);
}

PcmClip SoundSynth::TowerMerge() const {
    std::vector<float> buffer = Silence(rate, 0.42f);
    AddPluck(buffer, rate, 0.0f, MidiToHz(76), 0.2f, 0.6f, 0.08f, false);   // E5
    AddPluck(buffer, rate, 0.09f, MidiToHz(83), 0.33f, 0.7f, 0.12f, false); // B5
    AddPluck(buffer, rate, 0.09f, MidiToHz(88), 0.33f, 0.25f, 0.1f, false); // E6 above it
    return Finish(buffer, rate, 0.55f);
}

PcmClip SoundSynth::TowerBreak() const {
    std::vector<float> buffer = Silence(rate, 0.45f);
    Random noise(0xB4E4u);
    float low = 0;
    float phase = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Noise darkening as it falls, over a thud dropping from 160 Hz to 50 Hz.
        const float k = 0.5f * std::exp(-t / 0.15f) + 0.05f;
        low += k * ((noise.Value() * 2 - 1) - low);
        const float hz = 50.0f + 110.0f * std::exp(-t / 0.06f);
        phase += kTwoPi * hz / static_cast<float>(rate);
        buffer[i] = std::exp(-t / 0.12f) * (0.8f * low + 0.6f * std::sin(phase));
    }
    return Finish(buffer, rate, 0.55f);
}

PcmClip SoundSynth::CoinGain() const {
    std::vector<float> buffer = Silence(rate, 0.32f);
    AddPluck(buffer, rate, 0.0f, MidiToHz(83), 0.1f, 0.5f, 0.04f, false);   // B5
    AddPluck(buffer, rate, 0.07f, MidiToHz(88), 0.25f, 0.6f, 0.08f, false); // E6
    return Finish(buffer, rate, 0.45f);
}

PcmClip SoundSynth::WaveStart() const {
    std::vector<float> buffer = Silence(rate, 0.8f);
    AddTone(buffer, rate, 0.0f, MidiToHz(45), 0.5f, 0.6f, 0.12f, 0.28f, 0.8f); // A2
    AddTone(buffer, rate, 0.0f, MidiToHz(52), 0.5f, 0.4f, 0.16f, 0.28f, 0.6f); // E3
    return Finish(buffer, rate, 0.5f);
}

PcmClip SoundSynth::Victory() const {
    std::vector<float> buffer = Silence(rate, 1.8f);
    // C5 E5 G5, then C6 held over a C major chord.
    const int run[3] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        AddTone(buffer, rate, 0.13f * static_cast<float>(i), MidiToHz(run[i]), 0.1f, 0.5f, 0.01f,
                0.06f, 0.5f);
    for (int note : {60, 64, 67, 84})
        AddTone(buffer, rate, 0.42f, MidiToHz(note), 0.8f, note == 84 ? 0.5f : 0.3f, 0.02f, 0.5f,
                0.4f);
    return Finish(buffer, rate, 0.6f);
}

PcmClip SoundSynth::Defeat() const {
    std::vector<float> buffer = Silence(rate, 1.5f);
    // G4, E-flat 4, C4 held low: a falling minor line.
    const int line[3] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        AddTone(buffer, rate, 0.3f * static_cast<float>(i), MidiToHz(line[i]), last ? 0.6f : 0.22f,
                0.5f, 0.02f, last ? 0.35f : 0.08f, 0.3f);
    }
    AddTone(buffer, rate, 0.6f, MidiToHz(48), 0.6f, 0.35f, 0.05f, 0.35f, 0.2f); // C3 under it
    return Finish(buffer, rate, 0.55f);
}

PcmClip SoundSynth::Refused() const {
    std::vector<float> buffer = Silence(rate, 0.24f);
    // Two short low buzzes a little apart: a "no" that is heard without being harsh.
    for (int i = 0; i < 2; ++i)
        AddTone(buffer, rate, 0.12f * static_cast<float>(i), 155.0f, 0.07f, 0.5f, 0.005f, 0.03f,
                1.0f);
    return Finish(buffer, rate, 0.4f);
}

std::span<const SoundSynth::Effect> SoundSynth::Effects() {
    static constexpr Effect kEffects[] = {
        {kButtonClick, &SoundSynth::ButtonClick}, {kEnemyHit, &SoundSynth::EnemyHit},
        {kTowerPlace, &SoundSynth::TowerPlace},   {kTowerMerge, &SoundSynth::TowerMerge},
        {kTowerBreak, &SoundSynth::TowerBreak},   {kCoinGain, &SoundSynth::CoinGain},
        {kWaveStart, &SoundSynth::WaveStart},     {kVictory, &SoundSynth::Victory},
        {kDefeat, &SoundSynth::Defeat},           {kRefused, &SoundSynth::Refused},
    };
    return kEffects;
}

std::vector<SoundSynth::NamedClip> SoundSynth::AllClips() const {
    std::vector<NamedClip> clips;
    for (const Effect& effect : Effects())
        clips.push_back({effect.name, (this->*effect.make)()});
    clips.push_back({kBackgroundTune, BackgroundTune()});
    return clips;
}

} // namespace mk
