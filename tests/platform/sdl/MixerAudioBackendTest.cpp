/*
 * Plays generated clips through MixerAudioBackend and checks the result in two places: SDL_mixer's
 * own channel state, and the error lines in the log record. A test first calls Open with a driver
 * name, then AddClips, which needs the backend that Open made, and only then plays. The log record
 * is shared by the whole process, so SetUp empties it and the error counts start from zero in each
 * test.
 */
#ifdef MERGEKEEP_HAVE_SDL

#include "platform/sdl/MixerAudioBackend.h"
#include "platform/audio/PcmClip.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>

namespace mk {
namespace {

int ErrorLines() {
    int n = 0;
    for (const LogLine& line : Log::Record())
        n += line.level == LogLevel::Error ? 1 : 0;
    return n;
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::ClearRecord();
    }
    // The backend goes first, while the driver hint it was opened under still stands; then the
    // hint is cleared so that the next test picks its own driver.
    void TearDown() override {
        audio.reset();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
        Log::SetConsole(true);
    }
    // Clips as a game gives them: a short tick and a tone long enough to be still playing
    // while a test looks.
    static constexpr const char* kTick = "Tick";
    static constexpr const char* kLong = "Long";
    // A square wave that changes sign every 40 samples, so one period is 80: at 8000 samples a
    // second that is 100 Hz, and 10 seconds make 80000 samples.
    static PcmClip Tone(int rate, float seconds) {
        PcmClip clip;
        clip.sampleRate = rate;
        clip.samples.resize(static_cast<size_t>(static_cast<float>(rate) * seconds));
        for (size_t i = 0; i < clip.samples.size(); ++i)
            clip.samples[i] = static_cast<int16_t>((i / 40) % 2 == 0 ? 4000 : -4000);
        return clip;
    }
    // The clips are made at the device's own rate, which is there to ask for only once it is open.
    // With no device this does nothing, so the silent test can call it too.
    void AddClips() {
        if (!audio->IsOpen())
            return;
        audio->AddClip(kTick, Tone(audio->SampleRate(), 0.07f));
        audio->AddClip(kLong, Tone(audio->SampleRate(), 10.0f));
    }
    // The hint has to be set before the backend is constructed, since SDL reads it when audio is
    // opened. Override priority makes it win over an SDL_AUDIODRIVER set in the environment.
    void Open(const char* driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        audio = std::make_unique<MixerAudioBackend>();
    }
    SdlRuntime runtime;
    std::unique_ptr<MixerAudioBackend> audio;
};

TEST_F(MixerAudioBackendTest, OneShotsSoundTogetherAndSourcesKeepTheirOwnChannel) {
    Open("dummy");
    ASSERT_TRUE(audio->IsOpen());
    AddClips();
    audio->PlayOneShot(1, kLong, 0.5f);
    audio->PlayOneShot(1, kLong, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 2) << "the second one-shot must not cut the first";

    audio->Play(7, kLong, 0.3f, true);
    const int channel = audio->SourceChannel(7);
    ASSERT_GE(channel, 0);
    EXPECT_LT(channel, MixerAudioBackend::kSourceChannels);
    // SDL_mixer counts a paused channel as playing, so a pause is checked with Mix_Paused and not
    // by this number.
    EXPECT_EQ(Mix_Playing(-1), 3);
    audio->Pause(7);
    EXPECT_TRUE(Mix_Paused(channel));
    audio->Play(7, kLong, 0.3f, true);
    EXPECT_FALSE(Mix_Paused(channel));
    EXPECT_EQ(audio->SourceChannel(7), channel);
    audio->Stop(7);
    EXPECT_FALSE(Mix_Playing(channel));

    // A full pool: the oldest one-shot gives way, the source's channel is left alone.
    audio->Play(7, kLong, 0.3f, true);
    for (int i = 0; i < MixerAudioBackend::kOneShotChannels + 3; ++i)
        audio->PlayOneShot(2, kLong, 0.1f);
    // The two one-shots from the start count towards the pool as well; the one on top is source 7.
    EXPECT_EQ(Mix_Playing(-1), MixerAudioBackend::kOneShotChannels + 1);
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(MixerAudioBackendTest, ManySourcesEachGetAChannel) {
    Open("dummy");
    ASSERT_TRUE(audio->IsOpen());
    AddClips();
    // Two sources more than kSourceChannels, so the last two must get a channel beyond that
    // number.
    for (int source = 0; source < MixerAudioBackend::kSourceChannels + 2; ++source)
        audio->Play(source, kLong, 0.1f, true);
    EXPECT_EQ(Mix_Playing(-1), MixerAudioBackend::kSourceChannels + 2);
    // One-shots still find a channel of their own.
    audio->PlayOneShot(0, kLong, 0.1f);
    EXPECT_EQ(Mix_Playing(-1), MixerAudioBackend::kSourceChannels + 3);
}

TEST_F(MixerAudioBackendTest, AnUnknownClipIsReportedOnce) {
    Open("dummy");
    ASSERT_TRUE(audio->IsOpen());
    audio->PlayOneShot(0, "NoSuchClip", 1);
    audio->PlayOneShot(0, "NoSuchClip", 1);
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NoSuchClip"));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioBackendTest, APlayBeforeItsLateClipStartsWhenTheClipsAreIn) {
    Open("dummy");
    ASSERT_TRUE(audio->IsOpen());
    audio->BeginLateClips();
    audio->Play(3, kLong, 0.5f, true); // the lobby's tune, asked for before it is made
    audio->Play(4, kLong, 0.5f, true); // asked for, then stopped
    audio->Stop(4);
    audio->PlayOneShot(0, kTick, 1); // a click meanwhile is not kept
    audio->Play(5, "NoSuchClip", 1, false);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(ErrorLines(), 0) << "clips still to come are not reported missing";
    AddClips();
    EXPECT_EQ(Mix_Playing(-1), 0) << "waiting plays start once all the clips are in";
    audio->EndLateClips();
    ASSERT_GE(audio->SourceChannel(3), 0);
    EXPECT_TRUE(Mix_Playing(audio->SourceChannel(3)));
    EXPECT_EQ(audio->SourceChannel(4), -1);
    // Only source 3 sounds: 4 was stopped while waiting, the tick was dropped, and 5 names a clip
    // that never came, which gives the one error below.
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NoSuchClip"));
}

TEST_F(MixerAudioBackendTest, WithoutADeviceTheGameRunsSilently) {
    Open("no-such-driver");
    EXPECT_FALSE(audio->IsOpen());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "silently"));
    AddClips();
    audio->PlayOneShot(0, kTick, 1);
    audio->Play(0, kLong, 1, true);
    audio->Pause(0);
    audio->Stop(0);
    EXPECT_EQ(ErrorLines(), 1) << "nothing more is said about the missing device";
    EXPECT_EQ(audio->SourceChannel(0), -1);
}

} // namespace
} // namespace mk

#endif
