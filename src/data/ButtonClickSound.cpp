/*
 * Plays the button click through the data object's SoundManager, either on a tap of its own object
 * or by a direct call.
 */
#include "data/ButtonClickSound.h"

#include "data/DataManager.h"
#include "data/GameEnums.h"
#include "data/SoundManager.h"

namespace mk {

void ButtonClickSound::Play() {
    if (DataManager::instance == nullptr)
        return;
    if (SoundManager* sound = DataManager::instance->soundManager.Get())
        sound->PlaySound(EffectClip::ButtonClick, kVolume);
}

void ButtonClickSound::OnTap() {
    Play();
}

} // namespace mk
