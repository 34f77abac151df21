#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace mk {

class StartGameBtn;

// One chapter's list of stage buttons.
class StageList : public Component {
public:
    // Scene data.
    int chapterNum = 0;
    std::vector<Ref<StartGameBtn>> startBtnArr;

    // Sets every button from the stored stage states.
    void SetStageObject();

    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
