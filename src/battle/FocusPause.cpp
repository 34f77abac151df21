#include "battle/FocusPause.h"

#include "data/GameEnums.h"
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
    if (!pm)
        return;
    for (int i = 0; i < static_cast<int>(pm->popupScale.size()); ++i)
        if (pm->IsShown(i))
            return;
    pm->SetPopUpState(static_cast<int>(IngamePop::QuitPop), true);
    GetEngine().GetTime().timeScale = 0;
}

} // namespace mk
