/*
 * Decides once, on start, whether the pointer stays: a cleared first stage hides it, and without a
 * data object it is left as the scene has it.
 */
#include "lobby/FirstRunPointer.h"

#include "data/DataManager.h"
#include "data/GameEnums.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"

namespace mk {

void FirstRunPointer::OnStart() {
    const bool cleared =
        DataManager::instance != nullptr &&
        DataManager::instance->CheckStageClear(0, 0) == static_cast<int>(StageState::Clear);
    if (cleared) {
        Owner().SetActive(false);
    }
}

void FirstRunPointer::DumpState(DumpWriter& out) const {
    out.Set("firstRunPointer", Owner().ActiveInHierarchy());
}

} // namespace mk
