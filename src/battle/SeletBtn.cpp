/*
 * Hands the button's index to the bound setHome or, when none is bound, to the battle controller,
 * then closes CommonPop even if neither was there to take it.
 */
#include "battle/SeletBtn.h"

#include "battle/GameController.h"
#include "data/GameEnums.h"
#include "data/PopUpManager.h"
#include "platform/core/DumpWriter.h"

namespace mk {

void SeletBtn::OnTap() {
    if (setHome) {
        setHome(myIdx);
    } else if (GameController::instance != nullptr) {
        GameController::instance->SetHome(myIdx);
    }
    if (PopUpManager::instance != nullptr) {
        PopUpManager::instance->SetPopUpState(static_cast<int>(IngamePop::CommonPop), false);
    }
}

void SeletBtn::DumpState(DumpWriter& out) const {
    out.Set("myIdx", myIdx);
}

} // namespace mk
