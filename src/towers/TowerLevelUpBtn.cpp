/*
 * Turns a tap into an upgrade request; without a manager only the click sounds.
 */
#include "towers/TowerLevelUpBtn.h"

#include "data/ButtonClickSound.h"
#include "towers/TowerManager.h"

namespace mk {

void TowerLevelUpBtn::OnTap() {
    ButtonClickSound::Play();
    if (TowerManager* manager = TowerManager::instance)
        manager->BaseTowerLevelUp();
}

} // namespace mk
