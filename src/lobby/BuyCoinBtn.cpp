#include "lobby/BuyCoinBtn.h"

#include "data/ClickSound.h"
#include "lobby/LobbyController.h"

#include <nlohmann/json.hpp>

namespace mk {

void BuyCoinBtn::OnTap() {
    ClickSound::Play();
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->GetCoin(Idx);
    }
}

void BuyCoinBtn::DumpState(nlohmann::json& out) const {
    out["Idx"] = Idx;
}

} // namespace mk
