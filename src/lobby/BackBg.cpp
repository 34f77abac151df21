#include "lobby/BackBg.h"

#include "lobby/ClickSound.h"
#include "lobby/PopUpManager.h"

namespace mk {

void BackBg::OnTap() {
    ClickSound::Play();
    if (PopUpManager::instance != nullptr) {
        PopUpManager::instance->ClickBackButton();
    }
}

} // namespace mk
