#include "lobby/TapToggle.h"

#include "lobby/ClickSound.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyManager.h"

#include <nlohmann/json.hpp>

namespace mk {

void TapToggle::OnTap() {
    ClickSound::Play();
    if (LobbyController::instance != nullptr) {
        if (LobbyManager* manager = LobbyController::instance->lobbyManager.Get()) {
            manager->ClickBottomTap(myTapNum);
        }
    }
}

void TapToggle::DumpState(nlohmann::json& out) const {
    out["myTapNum"] = myTapNum;
}

} // namespace mk
