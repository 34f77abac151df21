#include "lobby/ChapterBtn.h"

#include "lobby/LobbyController.h"

#include <nlohmann/json.hpp>

namespace mk {

void ChapterBtn::OnTap() {
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->ClickChapterChangeButton(Idx);
    }
}

void ChapterBtn::DumpState(nlohmann::json& out) const {
    out["Idx"] = Idx;
}

} // namespace mk
