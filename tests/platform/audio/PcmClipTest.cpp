/*
 * Checks the bytes of a WAV file made from a five-sample mono clip, reading header fields and
 * samples at fixed offsets.
 */
#include "platform/audio/PcmClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace mk {
namespace {

TEST(PcmClipTest, WavHasAPcmHeaderAndTheSamples) {
    PcmClip clip;
    clip.sampleRate = 8000;
    clip.samples = {0, 1000, -1000, 32767, -32768};
    const std::vector<uint8_t> wav = clip.ToWav();
    // A 44-byte header plus five samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 10u);
    auto text = [&](size_t at) { return std::string(wav.begin() + at, wav.begin() + at + 4); };
    // Builds the number from single bytes, low byte first, so it does not depend on the machine's
    // byte order.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
                                     wav[at + 3] << 24);
    };
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(wav[at] | wav[at + 1] << 8); };
    EXPECT_EQ(text(0), "RIFF");
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(text(8), "WAVE");
    EXPECT_EQ(text(12), "fmt ");
    EXPECT_EQ(u16(20), 1u); // PCM
    EXPECT_EQ(u16(22), 1u); // mono
    EXPECT_EQ(u32(24), 8000u);
    // Bytes per second: 8000 samples * 1 channel * 2 bytes.
    EXPECT_EQ(u32(28), 16000u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(text(36), "data");
    EXPECT_EQ(u32(40), 10u);
    int16_t last = 0;
    // Sample 4 starts at 44 + 4 * 2 = 52.
    std::memcpy(&last, &wav[52], 2); // little-endian machine
    EXPECT_EQ(last, -32768);
    EXPECT_EQ(static_cast<int16_t>(u16(46)), 1000);
}

} // namespace
} // namespace mk
