/*
 * Turns a tap into a change of the music or effects setting, followed by the click sound and the
 * swap of two objects.
 */
#include "data/MuteBtn.h"

#include "data/ButtonClickSound.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "platform/core/GameObject.h"

namespace mk {

MuteBtn::MuteBtn(bool isMute, GameObject* show, GameObject* hide, SoundSetting setting)
    : isMute(isMute), setting(setting), toggleObj{Ref<GameObject>(show), Ref<GameObject>(hide)} {}

void MuteBtn::OnTap() {
    // Without a data object or sound manager the setting and click are skipped, but the objects
    // below are still swapped.
    SoundManager* sound =
        DataManager::instance != nullptr ? DataManager::instance->soundManager.Get() : nullptr;
    if (sound != nullptr) {
        if (setting == SoundSetting::Music)
            sound->MuteMusic(isMute);
        else
            sound->MuteSoundFx(isMute);
        ButtonClickSound::Play(); // after the setting: heard only when unmuting
    }
    if (GameObject* show = toggleObj[0].Get()) {
        show->SetActive(true);
    }
    if (GameObject* hide = toggleObj[1].Get()) {
        hide->SetActive(false);
    }
}

} // namespace mk
