/*
 * Appends each call to one list, in call order, copying the clip name so that the record outlives
 * the caller's view.
 */
#include "platform/audio/RecordingAudioBackend.h"

namespace mk {

void RecordingAudioBackend::PlayOneShot(int source, std::string_view clip, float volume) {
    calls.push_back({Kind::OneShot, source, std::string(clip), volume});
}

// The loop flag is not recorded.
void RecordingAudioBackend::Play(int source, std::string_view clip, float volume, bool) {
    calls.push_back({Kind::Play, source, std::string(clip), volume});
}

// The record's clip stays empty and its volume 0.
void RecordingAudioBackend::Pause(int source) {
    calls.push_back({Kind::Pause, source, {}, 0});
}
void RecordingAudioBackend::Stop(int source) {
    calls.push_back({Kind::Stop, source, {}, 0});
}

} // namespace mk
