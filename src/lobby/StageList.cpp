/*
 * Gives each stage button of one chapter its stored clear state and stars. A button's place in
 * startBtnArr is its stage index, so the scene's order must match the stored one.
 */
#include "lobby/StageList.h"

#include "data/DataManager.h"
#include "lobby/StartGameBtn.h"
#include "platform/core/DumpWriter.h"

namespace mk {

void StageList::SetStageObject() {
    const DataManager& data = *DataManager::instance;
    for (int i = 0; i < static_cast<int>(startBtnArr.size()); ++i) {
        if (StartGameBtn* button = startBtnArr[i].Get()) {
            button->SetStageState(data.CheckStageClear(chapterNum, i));
            button->SetStars(data.StageStars(chapterNum, i));
        }
    }
}

void StageList::DumpState(DumpWriter& out) const {
    out.Set("chapterNum", chapterNum);
}

} // namespace mk
