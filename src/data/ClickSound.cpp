/*
 * Looks up the data object's SoundManager anew for each click and has it play the button clip.
 */
#include "data/ClickSound.h"

#include "data/DataManager.h"
#include "data/GameEnums.h"
#include "data/SoundManager.h"

namespace mk {

void ClickSound::Play() {
    if (DataManager::instance == nullptr) {
        return;
    }
    if (SoundManager* sound = DataManager::instance->soundManager.Get()) {
        sound->PlaySound(EffectClip::ButtonClick, kVolume);
    }
}

} // namespace mk
