#include "lobby/ShopPop.h"

#include "data/DataManager.h"
#include "lobby/LobbyController.h"
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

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

void ShopPop::DumpState(nlohmann::json& out) const {
    out["randomBoxBtn"] = randomBoxBtn && randomBoxBtn->IsEnabled();
}

} // namespace mk
