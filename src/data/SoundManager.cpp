/*
 * Turns play and mute calls into actions on up to two audio sources, with the mute settings kept
 * in the preference store rather than in members. Each check reads the store afresh, so a changed
 * setting counts from the next effect on. Both mute calls store first, and where they control a
 * source they read the setting back to pause or play it. TuneSource decides which source carries
 * the tune for starting, muting and reporting it.
 */
#include "data/SoundManager.h"

#include "data/DataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Log.h"
#include "platform/store/SecurePrefs.h"

namespace mk {

SoundManager::SoundManager(SecurePrefs& prefs, AudioSource* fxSource, AudioSource* musicSource)
    : prefs(prefs), fxSource(fxSource), musicSource(musicSource) {}

AudioSource* SoundManager::TuneSource() const {
    return musicSource ? musicSource.Get() : fxSource.Get();
}

void SoundManager::OnStart() {
    AudioSource* tune = TuneSource();
    // A source without a clip has no tune to start; effects bring their own clip with each call.
    if (tune == nullptr || tune->clip.empty()) {
        return;
    }
    if (!MuteCheckMusic()) {
        tune->Play();
    }
}

void SoundManager::PlaySound(int clipNum, float volume) {
    // The mute test comes first, so a bad clip number goes unlogged while effects are muted.
    if (MuteCheckFx()) {
        return;
    }
    AudioSource* source = fxSource.Get();
    if (source == nullptr || clipNum < 0 || clipNum >= static_cast<int>(effectSound.size())) {
        Log::Error("SoundManager: no source or no clip " + std::to_string(clipNum));
        return;
    }
    source->PlayOneShot(effectSound[static_cast<std::size_t>(clipNum)], volume);
}

void SoundManager::Play(EffectClip clip, float volume) {
    if (DataManager::instance == nullptr) {
        return;
    }
    if (SoundManager* sound = DataManager::instance->soundManager.Get()) {
        sound->PlaySound(clip, volume);
    }
}

void SoundManager::MuteSoundFx(bool mute) {
    SetMuteCheckFx(mute);
    AudioSource* source = fxSource.Get();
    // With a music source the effects source has no clip of its own: every PlaySound reads
    // the setting, and the tune is the music setting's.
    if (source == nullptr || musicSource) {
        return;
    }
    if (MuteCheckFx()) {
        source->Pause();
    } else {
        source->Play();
    }
}

void SoundManager::MuteMusic(bool mute) {
    prefs.SetBool(kMusicMuteKey, mute);
    AudioSource* tune = TuneSource();
    if (tune == nullptr) {
        return;
    }
    if (MuteCheckMusic()) {
        tune->Pause();
    } else {
        tune->Play();
    }
}

bool SoundManager::MuteCheckMusic() const {
    // The key test tells an unstored setting from a stored "not muted": once a music setting
    // exists, this answer no longer follows the effects setting.
    if (!prefs.Store().HasKey(kMusicMuteKey)) {
        return MuteCheckFx();
    }
    return prefs.GetInt(kMusicMuteKey) == 1;
}

bool SoundManager::MusicPlaying() const {
    const AudioSource* tune = TuneSource();
    return tune != nullptr && tune->IsPlaying();
}

void SoundManager::DumpState(DumpWriter& out) const {
    out.Set("MuteCheckFx", MuteCheckFx());
    out.Set("MuteCheckMusic", MuteCheckMusic());
    out.Set("musicPlaying", MusicPlaying());
}

bool SoundManager::MuteCheckFx() const {
    return prefs.Store().HasKey(kMuteKey) && prefs.GetInt(kMuteKey) == 1;
}

void SoundManager::SetMuteCheckFx(bool value) {
    prefs.SetBool(kMuteKey, value);
}

} // namespace mk
