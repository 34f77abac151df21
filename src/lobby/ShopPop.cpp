/*
 * Lets the random box be bought only while the coins cover it. The same test sets the button's
 * look and is repeated on the click, so a balance that fell since the last refresh buys nothing.
 * CheckRandomBoxButton has to run again after the coins change.
 */
#include "lobby/ShopPop.h"

#include "data/DataManager.h"
#include "data/RefusedTap.h"
#include "lobby/LobbyController.h"
#include "platform/core/DumpWriter.h"
#include "platform/ui/Button.h"

#include <string>

namespace mk {

namespace {

bool CoinsCoverABox() {
    return DataManager::instance->GetResources(ResourceEnum::Coin) >=
           static_cast<float>(LobbyController::kRandomBoxCost);
}

} // namespace

void ShopPop::OnStart() {
    if (Button* button = randomBoxBtn.Get()) {
        RefusedTap::Attach(*button, [] { return std::string("Not enough coins"); });
    }
}

void ShopPop::CheckRandomBoxButton() {
    if (Button* button = randomBoxBtn.Get()) {
        button->SetIsEnabled(CoinsCoverABox());
    }
}

void ShopPop::ClickRandomBoxButton() {
    if (CoinsCoverABox() && LobbyController::instance != nullptr) {
        LobbyController::instance->CallRandomBox();
    }
}

void ShopPop::DumpState(DumpWriter& out) const {
    out.Set("randomBoxBtn", randomBoxBtn && randomBoxBtn->IsEnabled());
}

} // namespace mk
