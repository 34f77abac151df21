#pragma once

#include <string_view>

namespace mk {

// Where audio sources send their sound. Sources are told apart by a number; clips by name.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays a clip once without stopping what the source already plays.
    virtual void PlayOneShot(int source, std::string_view clip, float volume) = 0;
    // Plays the source's own clip (looping when asked), restarting it if it was paused.
    virtual void Play(int source, std::string_view clip, float volume, bool loop) = 0;
    virtual void Pause(int source) = 0;
    virtual void Stop(int source) = 0;
};

} // namespace mk
