#include "lobby/ChapterBtn.h"

#include "lobby/LobbyController.h"

namespace mk {

void ChapterBtn::OnTap() {
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->ClickChapterChangeButton(Idx);
    }
}

} // namespace mk
