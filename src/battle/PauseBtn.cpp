#include "battle/PauseBtn.h"

#include "data/ButtonClickSound.h"
#include "data/GameEnums.h"
#include "data/PopUpManager.h"
#include "platform/core/Engine.h"

namespace mk {

void PauseBtn::OnTap() {
    // Over a result the battle is over: opening the quit popup would close the result and
    // leave the board with nothing to tap.
    if (PopUpManager* pm = PopUpManager::instance;
        pm && (pm->IsShown(static_cast<int>(IngamePop::FailResultPop)) ||
               pm->IsShown(static_cast<int>(IngamePop::ClearResultPop))))
        return;
    ButtonClickSound::Play();
    PauseGame(GetEngine());
}

void PauseBtn::PauseGame(Engine& engine) {
    if (PopUpManager::instance != nullptr) {
        PopUpManager::instance->SetPopUpState(static_cast<int>(IngamePop::QuitPop), true);
    }
    // After the open, which sets the time scale to 1 on its way.
    engine.GetTime().timeScale = 0;
}

} // namespace mk
