#include "towers/MatTower.h"

#include "battle/GameController.h"

namespace mk {

void MatTower::TowerAction() {
    // One unit at merge level 0, one more per level.
    if (GameController::instance)
        GameController::instance->SetResource(resourceID, static_cast<float>(mergeLevel + 1));
}

} // namespace mk
