/*
 * Requests the CommonPop popup once, at start, when the controller lists two or more homes;
 * without a controller or popup manager nothing opens.
 */
#include "battle/HomeChoiceOpener.h"

#include "battle/GameController.h"
#include "data/GameEnums.h"
#include "data/PopUpManager.h"

namespace mk {

void HomeChoiceOpener::OnStart() {
    const GameController* gc = GameController::instance;
    if (gc != nullptr && gc->homes.size() > 1)
        if (PopUpManager* pm = PopUpManager::instance)
            pm->SetPopUpState(static_cast<int>(IngamePop::CommonPop), true);
}

} // namespace mk
