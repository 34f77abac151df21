#include "towers/MatTower.h"

#include "battle/GameController.h"
#include "data/CoinFly.h"
#include "data/DataManager.h"

namespace mk {

void MatTower::TowerAction() {
    GameController* gc = GameController::instance;
    const DataManager* dm = DataManager::instance;
    if (!gc || !dm)
        return;
    // One unit at merge level 0, one more per level; nothing past the battle's limit.
    const float before = dm->GetResources(resourceID);
    gc->SetResource(resourceID, static_cast<float>(mergeLevel + 1));
    const float earned = dm->GetResources(resourceID) - before;
    if (earned > 0 && resourceID == ResourceEnum::Coin)
        CoinFly::ToCounterFrom(UIState::Coin, Owner(), CoinFly::CoinsFor(earned));
}

} // namespace mk
