#include "app/bot/PlayerLevels.h"

#include "data/DataManager.h"

#include <algorithm>
#include <cstddef>

namespace mk {

void PlayerLevels::OnStart() {
    DataManager* data = DataManager::instance;
    if (data == nullptr || data->StartUpFailed())
        return;
    data->StoreAction([&] {
        data->SetBaseTowerLevel(home);
        for (size_t n = 0; n < data->towerLevelList.size(); ++n) {
            const int number = static_cast<int>(n);
            // A tower the player does not have (level 0) stays out of reach, as in the lobby.
            // Each round raises it one level or stops: a table without a next price ends it.
            while (data->towerLevelList[n] >= 1 && data->towerLevelList[n] < tower &&
                   !data->IsTowerMaxLevel(number)) {
                const int before = data->towerLevelList[n];
                const int need = data->ReturnNeedTowerCount(number);
                while (data->towerCountList[n] < need)
                    data->GetTower(number);
                data->UpgradeTower(number);
                if (data->towerLevelList[n] == before)
                    break;
            }
        }
    });
}

} // namespace mk
