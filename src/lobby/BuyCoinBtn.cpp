#include "lobby/BuyCoinBtn.h"

#include "data/ButtonClickSound.h"
#include "lobby/LobbyController.h"
#include "platform/core/DumpWriter.h"

namespace mk {

void BuyCoinBtn::OnTap() {
    ButtonClickSound::Play();
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->GetCoin(Idx);
    }
}

void BuyCoinBtn::DumpState(DumpWriter& out) const {
    out.Set("Idx", Idx);
}

} // namespace mk
