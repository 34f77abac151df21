#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace mk {

// A sound source on an object. Clips are named; the back end knows their sound.
class AudioSource : public Component {
public:
    std::string clip; // the source's own clip
    float volume = 1;
    bool loop = false;

    // Plays `clipName` once at `oneShotVolume`, without cutting what the source plays.
    void PlayOneShot(std::string_view clipName, float oneShotVolume);
    // Plays (or resumes) the source's own clip.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return playing; }

private:
    int SourceId() const { return static_cast<int>(HandleSlot()); }
    bool playing = false;
};

} // namespace mk
