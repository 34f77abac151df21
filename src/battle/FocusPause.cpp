#include "battle/FocusPause.h"

#include "lobby/PauseBtn.h"
#include "lobby/PopUpManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"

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
