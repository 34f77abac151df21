#include "towers/TowerLevelUpBtn.h"

#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "towers/TowerManager.h"

namespace mk {

void TowerLevelUpBtn::OnTap() {
    if (DataManager* data = DataManager::instance)
        if (SoundManager* sound = data->soundManager.Get())
            sound->PlaySound(EffectClip::ButtonClick, kClickVolume);
    if (TowerManager* manager = TowerManager::instance)
        manager->BaseTowerLevelUp();
}

} // namespace mk
