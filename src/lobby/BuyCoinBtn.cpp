/*
 * Plays the click, then grants the coins through the lobby controller and starts their flight from
 * this button; without a controller the tap is only a sound.
 */
#include "lobby/BuyCoinBtn.h"

#include "data/ButtonClickSound.h"
#include "data/CoinFly.h"
#include "lobby/LobbyController.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"

namespace mk {

void BuyCoinBtn::OnTap() {
    ButtonClickSound::Play();
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->GetCoin(Idx);
        CoinFly::ToCounter(UIState::Coin, Owner().Position(), CoinFly::CoinsFor(Idx));
    }
}

void BuyCoinBtn::DumpState(DumpWriter& out) const {
    out.Set("Idx", Idx);
}

} // namespace mk
