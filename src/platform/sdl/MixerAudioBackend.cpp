/*
 * Maps numbered sources and named clips onto the mixer's channels. AddClip turns samples into
 * chunks, which `chunks` owns until the destructor frees them, and Find looks them up for Play and
 * PlayOneShot. A source stays on the channel ChannelFor first gave it, while a one-shot borrows
 * one from a separate group; Layout draws the border between the two and moves it up when sources
 * run out of channels. `waiting` keeps the plays that came too early for their clip.
 */
#include "platform/sdl/MixerAudioBackend.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace mk {

namespace {
// One-shot channels are a group of their own, so a busy pool steals only from itself.
constexpr int kOneShotGroup = 1;
} // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("no sound device, running silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    Layout(kSourceChannels);
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open)
        return;
    // A playing channel reads from its chunk, so all channels stop before the chunks are freed,
    // and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::AddClip(std::string_view name, const PcmClip& clip) {
    if (!open)
        return;
    // A WAV in memory lets the mixer convert the clip to the device's format and rate.
    const std::vector<uint8_t> wav = clip.ToWav();
    // The final 1 has the mixer close the stream. The chunk gets samples of its own, so `wav` need
    // not outlive this function.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunk == nullptr) {
        Log::Error("the clip " + std::string(name) + " would not load: " + Mix_GetError());
        return;
    }
    auto it = chunks.find(name);
    if (it != chunks.end()) {
        Mix_HaltChannel(-1); // a channel may still play the old sound
        Mix_FreeChunk(it->second);
        it->second = chunk;
    } else {
        chunks.emplace(std::string(name), chunk);
    }
}

int MixerAudioBackend::SampleRate() const {
    int rate = MIX_DEFAULT_FREQUENCY;
    if (open)
        Mix_QuerySpec(&rate, nullptr, nullptr);
    return rate;
}

void MixerAudioBackend::BeginLateClips() {
    lateClips = true;
}

void MixerAudioBackend::EndLateClips() {
    // Cleared first, so that a clip still missing is reported by Find instead of waiting again.
    // The plays are swapped out because Play erases from `waiting`, which would disturb a loop
    // over it.
    lateClips = false;
    std::map<int, WaitingPlay> started;
    started.swap(waiting);
    for (const auto& [source, play] : started)
        Play(source, play.clip, play.volume, play.loop);
}

Mix_Chunk* MixerAudioBackend::Find(std::string_view clip) {
    auto it = chunks.find(clip);
    if (it != chunks.end())
        return it->second;
    if (lateClips)
        return nullptr;
    // insert tells whether the name is new, so a missing clip is logged once however often it is
    // played.
    if (reportedMissing.insert(std::string(clip)).second)
        Log::Error("no sound clip named " + std::string(clip));
    return nullptr;
}

// Out of range volumes are clamped; 0.5 becomes 64 of the mixer's 128.
int MixerAudioBackend::Volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int MixerAudioBackend::ChannelFor(int source) {
    SourceState& s = sources[source];
    if (s.channel < 0) {
        // All source channels are handed out: the next block is added before the number is used.
        if (nextSourceChannel == reservedChannels)
            Layout(reservedChannels + kSourceChannels);
        s.channel = nextSourceChannel++;
    }
    return s.channel;
}

void MixerAudioBackend::Layout(int sourceChannels) {
    // Sources own the low channels; the one-shot pool sits above them in a group of its own.
    Mix_AllocateChannels(sourceChannels + kOneShotChannels);
    // With 8 source channels, 0-7 belong to sources and 8-23 to one-shots; grown to 16, it is 0-15
    // and 16-31. Channels 8-15 were in the one-shot group before, so they must be taken out of it
    // here.
    Mix_GroupChannels(0, sourceChannels - 1, -1);
    Mix_ReserveChannels(sourceChannels);
    Mix_GroupChannels(sourceChannels, sourceChannels + kOneShotChannels - 1, kOneShotGroup);
    reservedChannels = sourceChannels;
}

int MixerAudioBackend::SourceChannel(int source) const {
    auto it = sources.find(source);
    return it == sources.end() ? -1 : it->second.channel;
}

void MixerAudioBackend::PlayOneShot(int /*source*/, std::string_view clip, float volume) {
    if (!open)
        return;
    Mix_Chunk* chunk = Find(clip);
    if (chunk == nullptr)
        return;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0)
            return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, Volume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioBackend::Play(int source, std::string_view clip, float volume, bool loop) {
    if (!open)
        return;
    Mix_Chunk* chunk = Find(clip);
    if (chunk == nullptr) {
        if (lateClips)
            waiting[source] = WaitingPlay{std::string(clip), volume, loop};
        return;
    }
    // Otherwise an older waiting play of this source would cut in at EndLateClips.
    waiting.erase(source);
    const int channel = ChannelFor(source);
    SourceState& s = sources[source];
    Mix_Volume(channel, Volume(volume));
    // A paused channel still counts as playing. Comparing the chunk as well catches a channel that
    // no longer holds this clip's current sound. A clip already sounding is not restarted, but its
    // volume is updated above.
    if (s.clip == clip && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) {
        Mix_Resume(channel); // paused: carry on where it stopped
        return;
    }
    s.clip = clip;
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudioBackend::Pause(int source) {
    waiting.erase(source);
    // SourceChannel, unlike ChannelFor, gives no channel to a source that never played.
    const int channel = SourceChannel(source);
    if (open && channel >= 0)
        Mix_Pause(channel);
}

void MixerAudioBackend::Stop(int source) {
    waiting.erase(source);
    const int channel = SourceChannel(source);
    if (open && channel >= 0)
        Mix_HaltChannel(channel);
}

} // namespace mk
