#include "data/ButtonClickSound.h"

#include "data/DataManager.h"
#include "data/SoundManager.h"

namespace mk {

void ButtonClickSound::OnTap() {
    if (DataManager::instance == nullptr) {
        return;
    }
    if (SoundManager* sound = DataManager::instance->soundManager.Get()) {
        sound->PlaySound(EffectClip::ButtonClick, kVolume);
    }
}

} // namespace mk
