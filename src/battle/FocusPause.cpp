/*
 * Turns a lost window focus, polled on every update, into the pause button's own PauseGame call,
 * unless a popup is shown.
 */
#include "battle/FocusPause.h"

#include "battle/PauseBtn.h"
#include "data/PopUpManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Input.h"

namespace mk {

void FocusPause::OnUpdate() {
    if (GetEngine().GetInput().FocusLost())
        Pause();
}

void FocusPause::Pause() {
    PopUpManager* pm = PopUpManager::instance;
    if (!pm || pm->AnyShown())
        return;
    PauseBtn::PauseGame(GetEngine());
}

} // namespace mk
