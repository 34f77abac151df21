#include "lobby/ShopPop.h"

#include "data/DataManager.h"
#include "lobby/LobbyController.h"
#include "platform/core/DumpWriter.h"
#include "platform/ui/Button.h"

namespace mk {

namespace {

bool CoinsCoverABox() {
    return DataManager::instance->GetResources(ResourceEnum::Coin) >=
           static_cast<float>(LobbyController::kRandomBoxCost);
}

} // namespace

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
