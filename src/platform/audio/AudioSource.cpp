/*
 * Passes each request to the engine's audio back end under the source's own number, and remembers
 * whether Play was the last of Play, Pause and Stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace mk {

// Leaves `playing` alone, which follows the source's own clip only.
void AudioSource::PlayOneShot(std::string_view clipName, float oneShotVolume) {
    GetEngine().Audio().PlayOneShot(SourceId(), clipName, oneShotVolume);
}

void AudioSource::Play() {
    playing = true;
    GetEngine().Audio().Play(SourceId(), clip, volume, loop);
}

void AudioSource::Pause() {
    playing = false;
    GetEngine().Audio().Pause(SourceId());
}

void AudioSource::Stop() {
    playing = false;
    GetEngine().Audio().Stop(SourceId());
}

} // namespace mk
