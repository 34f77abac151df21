/*
 * Polls the back key on each update and routes a press by `where`. Both scenes pair openPopNum
 * with IsShown, so the number alone never counts as an open popup.
 */
#include "lobby/BackKey.h"

#include "battle/PauseBtn.h"
#include "data/ButtonClickSound.h"
#include "data/GameEnums.h"
#include "data/PopUpManager.h"
#include "lobby/LobbyController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Input.h"

namespace mk {

void BackKey::OnUpdate() {
    if (GetEngine().GetInput().BackPressed())
        Press();
}

void BackKey::Press() {
    if (where == Where::Lobby)
        PressInLobby();
    else
        PressInBattle();
}

void BackKey::PressInLobby() {
    PopUpManager* pm = PopUpManager::instance;
    LobbyController* lobby = LobbyController::instance;
    // A negative number is turned away before IsShown is asked about it.
    if (!pm || !lobby || pm->openPopNum < 0 || !pm->IsShown(pm->openPopNum))
        return;
    if (pm->openPopNum == static_cast<int>(LobbyPopup::LoadingPop))
        return;
    lobby->BackButton();
}

void BackKey::PressInBattle() {
    PopUpManager* pm = PopUpManager::instance;
    if (!pm)
        return;
    const int quit = static_cast<int>(IngamePop::QuitPop);
    // Tested before AnyShown: a shown quit popup would fail that test, and the second press could
    // not close it.
    if (pm->openPopNum == quit && pm->IsShown(quit)) {
        ButtonClickSound::Play();
        pm->ClickBackButton();
        return;
    }
    // Pauses only when no popup is up, as losing the focus does.
    if (!pm->AnyShown()) {
        ButtonClickSound::Play();
        PauseBtn::PauseGame(GetEngine());
    }
}

} // namespace mk
