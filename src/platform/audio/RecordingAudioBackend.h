#pragma once

#include "platform/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace mk {

// An audio back end that plays nothing and records every call, for tests and headless runs.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind { OneShot, Play, Pause, Stop };
    struct Call {
        Kind kind;
        int source;
        std::string clip;
        float volume;
    };

    void PlayOneShot(int source, std::string_view clip, float volume) override;
    void Play(int source, std::string_view clip, float volume, bool loop) override;
    void Pause(int source) override;
    void Stop(int source) override;

    const std::vector<Call>& Calls() const { return calls; }
    void Clear() { calls.clear(); }

private:
    std::vector<Call> calls;
};

} // namespace mk
