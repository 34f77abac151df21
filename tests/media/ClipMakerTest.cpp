#include "media/ClipMaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mk {
namespace {

// Piece by piece, the maker gives what AllClips gives at once: each effect in one step, the
// tune over one step a note and a last one that finishes it, then nothing.
TEST(ClipMaker, MakesEveryClipAsAllClipsDoesAPieceAStep) {
    const std::vector<SoundSynth::NamedClip> whole = SoundSynth(22050).AllClips();
    ClipMaker maker(22050);
    std::vector<SoundSynth::NamedClip> pieced;
    int steps = 0;
    while (!maker.Done()) {
        ASSERT_LT(steps, 1000) << "the maker never finishes";
        ++steps;
        if (std::optional<SoundSynth::NamedClip> clip = maker.Step())
            pieced.push_back(std::move(*clip));
    }
    EXPECT_EQ(steps, static_cast<int>(SoundSynth::Effects().size()) + SoundSynth::TuneNotes() + 1);
    ASSERT_EQ(pieced.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(pieced[i].name, whole[i].name);
        EXPECT_EQ(pieced[i].clip.sampleRate, 22050);
        EXPECT_EQ(pieced[i].clip.samples, whole[i].clip.samples) << std::string(whole[i].name);
    }
    EXPECT_FALSE(maker.Step().has_value());
}

} // namespace
} // namespace mk
