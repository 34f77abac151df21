/*
 * A tap does nothing, not even the sound, while the shown popup's number is in staysOnTap;
 * otherwise it clicks, manager or not.
 */
#include "lobby/BackBg.h"

#include "lobby/ClickSound.h"
#include "lobby/PopUpManager.h"

#include <algorithm>

namespace mk {

void BackBg::OnTap() {
    PopUpManager* pm = PopUpManager::instance;
    if (pm != nullptr && pm->IsShown(pm->openPopNum) &&
        std::find(staysOnTap.begin(), staysOnTap.end(), pm->openPopNum) != staysOnTap.end())
        return;
    ClickSound::Play();
    if (pm != nullptr) {
        pm->ClickBackButton();
    }
}

} // namespace mk
