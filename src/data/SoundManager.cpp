#include "data/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/store/SecurePrefs.h"

namespace mk {

SoundManager::SoundManager(SecurePrefs& prefs, AudioSource* fxSource)
    : prefs(prefs), fxSource(fxSource) {}

void SoundManager::PlaySound(int clipNum, float volume) {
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

void SoundManager::MuteSoundFx(bool mute) {
    SetMuteCheckFx(mute);
    AudioSource* source = fxSource.Get();
    if (source == nullptr) {
        return;
    }
    if (MuteCheckFx()) {
        source->Pause();
    } else {
        source->Play();
    }
}

bool SoundManager::MuteCheckFx() const {
    return prefs.Store().HasKey(kMuteKey) && prefs.GetInt(kMuteKey) == 1;
}

void SoundManager::SetMuteCheckFx(bool value) {
    prefs.SetBool(kMuteKey, value);
}

} // namespace mk
