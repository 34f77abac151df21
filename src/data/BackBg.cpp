/*
 * Ignores a tap, without a sound, when the popup numbered openPopNum is both shown and listed in
 * staysOnTap; otherwise it clicks, even with no manager to go back.
 */
#include "data/BackBg.h"

#include "data/ButtonClickSound.h"
#include "data/PopUpManager.h"

#include <algorithm>

namespace mk {

void BackBg::OnTap() {
    PopUpManager* pm = PopUpManager::instance;
    if (pm != nullptr && pm->IsShown(pm->openPopNum) &&
        std::find(staysOnTap.begin(), staysOnTap.end(), pm->openPopNum) != staysOnTap.end())
        return;
    ButtonClickSound::Play();
    if (pm != nullptr) {
        pm->ClickBackButton();
    }
}

} // namespace mk
