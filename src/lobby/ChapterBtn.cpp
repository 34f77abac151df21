/*
 * Passes the button's step to the lobby controller, which also plays the click; without a
 * controller the tap does nothing.
 */
#include "lobby/ChapterBtn.h"

#include "lobby/LobbyController.h"
#include "platform/core/DumpWriter.h"

namespace mk {

void ChapterBtn::OnTap() {
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->ClickChapterChangeButton(Idx);
    }
}

void ChapterBtn::DumpState(DumpWriter& out) const {
    out.Set("Idx", Idx);
}

} // namespace mk
