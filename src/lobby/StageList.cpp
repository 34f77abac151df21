#include "lobby/StageList.h"

#include "data/DataManager.h"
#include "lobby/StartGameBtn.h"

#include <nlohmann/json.hpp>

namespace mk {

void StageList::SetStageObject() {
    const DataManager& data = *DataManager::instance;
    for (int i = 0; i < static_cast<int>(startBtnArr.size()); ++i) {
        if (StartGameBtn* button = startBtnArr[i].Get()) {
            button->SetStageState(data.CheckStageClear(chapterNum, i));
        }
    }
}

void StageList::DumpState(nlohmann::json& out) const {
    out["chapterNum"] = chapterNum;
}

} // namespace mk
