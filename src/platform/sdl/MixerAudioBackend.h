#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/PcmClip.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace mk {

// Plays the game's clips on the sound device through the mixer. Every source gets a channel
// of its own for its own clip; one-shots go to a shared pool of channels, so several sound
// at once (the oldest gives way when all are busy). When no device opens, the game runs
// silently: one line in the log, and every call does nothing.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kSourceChannels = 8;
    static constexpr int kOneShotChannels = 16;

    // Opens the device (needs a started SdlRuntime).
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool IsOpen() const { return open; }

    // Makes a clip playable by name (replacing one of that name). The game gives its clips.
    void AddClip(std::string_view name, const PcmClip& clip);
    // The device's samples per second (the default rate while closed), to make clips at.
    int SampleRate() const;
    // For clips made after the game has started (the page makes them once the lobby shows):
    // between the two calls a source's Play of a clip not yet added waits (Stop or Pause of
    // the source forgets it) and a one-shot of it is dropped, nothing logged. EndLateClips,
    // once the clips are in, starts the waiting plays; one whose clip never came is dropped
    // and reported, as any play of an unknown clip.
    void BeginLateClips();
    void EndLateClips();

    void PlayOneShot(int source, std::string_view clip, float volume) override;
    void Play(int source, std::string_view clip, float volume, bool loop) override;
    void Pause(int source) override;
    void Stop(int source) override;

    // The mixer channel of a source's own clip; -1 before it first plays.
    int SourceChannel(int source) const;

private:
    struct SourceState {
        int channel = -1;
        std::string clip;
    };
    Mix_Chunk* Find(std::string_view clip);
    int ChannelFor(int source);
    void Layout(int sourceChannels);
    static int Volume(float volume);

    struct WaitingPlay {
        std::string clip;
        float volume = 1;
        bool loop = false;
    };

    bool open = false;
    bool lateClips = false;
    std::map<int, WaitingPlay> waiting;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    std::map<int, SourceState> sources;
    int nextSourceChannel = 0;
    int reservedChannels = 0;
    std::set<std::string, std::less<>> reportedMissing;
};

} // namespace mk
