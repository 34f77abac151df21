/*
 * Keeps a row of lobby tabs in step with the page on show. A tab stores no selected flag: it
 * compares the manager's ShownTab with its own number at each refresh.
 */
#include "lobby/TapToggle.h"

#include "data/ButtonClickSound.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"

namespace mk {

namespace {

LobbyManager* Manager() {
    return LobbyController::instance != nullptr ? LobbyController::instance->lobbyManager.Get()
                                                : nullptr;
}

} // namespace

void TapToggle::OnStart() {
    Refresh();
}

void TapToggle::Refresh() {
    const LobbyManager* manager = Manager();
    if (GameObject* selected = Owner().FindChild("Selected")) {
        selected->SetActive(manager != nullptr && manager->ShownTab() == myTapNum);
    }
}

void TapToggle::OnTap() {
    ButtonClickSound::Play();
    if (LobbyManager* manager = Manager()) {
        manager->ClickBottomTap(myTapNum);
    }
    // The whole row is refreshed after the page change, since the tab that lost the selection got
    // no tap of its own. The tabs are found through the parent, so they have to sit under the same
    // one.
    if (GameObject* row = Owner().Parent()) {
        for (TapToggle* tab : row->GetComponentsInChildren<TapToggle>()) {
            tab->Refresh();
        }
    }
}

void TapToggle::DumpState(DumpWriter& out) const {
    out.Set("myTapNum", myTapNum);
    const LobbyManager* manager = Manager();
    out.Set("selected", manager != nullptr && manager->ShownTab() == myTapNum);
}

} // namespace mk
