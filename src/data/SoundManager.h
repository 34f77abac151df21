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

// The game's one sound player: plays the short effects (a click on every button, a hit, the
// battle's moments) through one audio source and the background tune through another, and
// keeps two settings in the preference store: effects muted, music muted. The stored settings
// are applied when the player starts, so the tune plays from the first screen unless muted.
// Reached through DataManager::instance->soundManager, so it is the same player in every
// scene. Without a music source the tune is the effects source's own clip, and the effects
// setting governs both.
class SoundManager : public Component {
public:
    // The stored settings.
    static constexpr std::string_view kMuteKey = "MuteCheckFx";
    static constexpr std::string_view kMusicMuteKey = "MuteCheckMusic";

    // `prefs` keeps the settings and must outlive this object; `fxSource` (scene data) plays
    // every effect, `musicSource` (scene data, optional) the tune as its own clip.
    SoundManager(SecurePrefs& prefs, AudioSource* fxSource, AudioSource* musicSource = nullptr);

    // The clips by EffectClip value (scene data).
    std::vector<std::string> effectSound;

    // Unless muted, plays clip `clipNum` once at `volume` without cutting what the source
    // already plays.
    void PlaySound(int clipNum, float volume);
    void PlaySound(EffectClip clip, float volume) { PlaySound(static_cast<int>(clip), volume); }
    // Plays an effect through the data object's player, when there is one (a test board may
    // have none): the one call every moment of the game makes.
    static void Play(EffectClip clip, float volume = 0.5f);
    // Stores the setting, then pauses the source (muted) or plays its own clip. With a music
    // source it only stores: the tune is the music setting's.
    void MuteSoundFx(bool mute);
    // Stores the music setting, then pauses or plays the tune.
    void MuteMusic(bool mute);

    // True only when the stored value is 1; false while nothing is stored.
    bool MuteCheckFx() const;
    void SetMuteCheckFx(bool value);
    // The music setting; while none is stored, the effects setting (which silenced the tune
    // too before music had a switch of its own).
    bool MuteCheckMusic() const;
    // Whether the tune's source plays now.
    bool MusicPlaying() const;

    // Applies the stored settings: the tune plays unless music is muted.
    void OnStart() override;
    void DumpState(DumpWriter& out) const override;

private:
    AudioSource* TuneSource() const;

    SecurePrefs& prefs;
    Ref<AudioSource> fxSource;
    Ref<AudioSource> musicSource;
};

} // namespace mk
