#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace mk {

class AudioSource;
class SecurePrefs;

// The game's one sound player: plays the short effects (a click on every button, a hit when
// an enemy takes damage) through a single audio source, and keeps whether effects are muted
// in the preference store. Reached through DataManager::instance->soundManager, so it is the
// same player in every scene.
class SoundManager : public Component {
public:
    // The stored mute setting.
    static constexpr std::string_view kMuteKey = "MuteCheckFx";

    // `prefs` keeps the mute setting and must outlive this object; `fxSource` (scene data)
    // plays every effect.
    SoundManager(SecurePrefs& prefs, AudioSource* fxSource);

    // The clips by EffectClip value (scene data).
    std::vector<std::string> effectSound;

    // Unless muted, plays clip `clipNum` once at `volume` without cutting what the source
    // already plays.
    void PlaySound(int clipNum, float volume);
    void PlaySound(EffectClip clip, float volume) { PlaySound(static_cast<int>(clip), volume); }
    // Stores the setting, then pauses the source (muted) or plays its own clip.
    void MuteSoundFx(bool mute);

    // True only when the stored value is 1; false while nothing is stored.
    bool MuteCheckFx() const;
    void SetMuteCheckFx(bool value);

private:
    SecurePrefs& prefs;
    Ref<AudioSource> fxSource;
};

} // namespace mk
