/*
 * Checks synthesized sound clips by measuring their samples. One parameterized test takes a table
 * of clip-making methods with bounds for length and loudness, and two helpers measure the peak and
 * the largest jump between samples. A separate test walks the background tune in short windows to
 * find gaps that the overall peak would hide.
 */
#include "media/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace mk {
namespace {

// Samples are widened to int before abs, so -32768 becomes 32768, which a 16-bit value could not
// hold.
int Peak(const PcmClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The largest jump between neighbouring samples inside the clip.
int LargestStep(const PcmClip& clip) {
    int step = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
        step = std::max(step, std::abs(clip.samples[i] - clip.samples[i - 1]));
    return step;
}

struct ClipCase {
    const char* name;
    // A pointer to a const member function, so one test body can call a different generator for
    // each row.
    PcmClip (SoundSynth::*make)() const;
    float minSeconds;
    float maxSeconds;
    float minPeak; // fractions of full scale
    float maxPeak;
    bool loops;

    // GoogleTest finds this by argument lookup and prints the clip's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class SoundSynthClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundSynthClips, AreShortAudibleUnclippedAndEndWithoutAPop) {
    const ClipCase& c = GetParam();
    SoundSynth synth(44100);
    const PcmClip clip = (synth.*c.make)();
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_GE(clip.Seconds(), c.minSeconds);
    EXPECT_LE(clip.Seconds(), c.maxSeconds);
    // A fraction of 0.2 becomes a minimum peak of 6553.
    EXPECT_GE(Peak(clip), static_cast<int>(c.minPeak * 32767));
    EXPECT_LE(Peak(clip), static_cast<int>(c.maxPeak * 32767));
    // front() and back() below are undefined on an empty vector, so the test has to stop here.
    ASSERT_FALSE(clip.samples.empty());
    if (c.loops) {
        // Going round the loop is no bigger a jump than the music makes anyway.
        const int seam = std::abs(clip.samples.front() - clip.samples.back());
        EXPECT_LE(seam, LargestStep(clip));
    } else {
        EXPECT_LE(std::abs(clip.samples.front()), 200);
        EXPECT_LE(std::abs(clip.samples.back()), 200);
    }
    // The same synthesis gives the same samples every time.
    EXPECT_EQ((synth.*c.make)().samples, clip.samples);
}

// The last argument turns each name into a test name suffix, so names must be unique and use only
// characters valid there.
INSTANTIATE_TEST_SUITE_P(
    Clips, SoundSynthClips,
    ::testing::Values(
        ClipCase{"ButtonClick", &SoundSynth::ButtonClick, 0.04f, 0.15f, 0.2f, 0.9f, false},
        ClipCase{"EnemyHit", &SoundSynth::EnemyHit, 0.1f, 0.4f, 0.2f, 0.9f, false},
        ClipCase{"BackgroundTune", &SoundSynth::BackgroundTune, 4.0f, 20.0f, 0.2f, 0.26f, true},
        ClipCase{"TowerPlace", &SoundSynth::TowerPlace, 0.1f, 0.3f, 0.3f, 0.7f, false},
        ClipCase{"TowerMerge", &SoundSynth::TowerMerge, 0.3f, 0.6f, 0.3f, 0.7f, false},
        ClipCase{"TowerBreak", &SoundSynth::TowerBreak, 0.3f, 0.6f, 0.3f, 0.7f, false},
        ClipCase{"CoinGain", &SoundSynth::CoinGain, 0.2f, 0.5f, 0.3f, 0.7f, false},
        ClipCase{"WaveStart", &SoundSynth::WaveStart, 0.5f, 1.2f, 0.3f, 0.7f, false},
        ClipCase{"Victory", &SoundSynth::Victory, 1.2f, 2.5f, 0.3f, 0.8f, false},
        ClipCase{"Defeat", &SoundSynth::Defeat, 1.0f, 2.0f, 0.3f, 0.8f, false},
        ClipCase{"Refused", &SoundSynth::Refused, 0.15f, 0.4f, 0.2f, 0.6f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundSynth, TuneHasNoLongSilence) {
    // A background tune that drops out for a second sounds broken; check every 0.25 s window.
    const PcmClip tune = SoundSynth(22050).BackgroundTune();
    // Integer division gives 5512 samples. A remainder shorter than one window at the end of the
    // tune is not checked.
    const size_t window = 22050 / 4;
    for (size_t start = 0; start + window <= tune.samples.size(); start += window) {
        int peak = 0;
        for (size_t i = start; i < start + window; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(tune.samples[i])));
        EXPECT_GT(peak, 300) << "quiet window at sample " << start;
    }
}

} // namespace
} // namespace mk
