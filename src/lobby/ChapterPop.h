#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <vector>

namespace mk {

class GameObject;
class StageList;

// The chapter panel: one chapter's stage buttons at a time, and the buttons that step to the
// previous and the next chapter. Opens on the best chapter reached; it also tells the data
// object which chapter is selected, so a started stage belongs to the chapter on show.
class ChapterPop : public Component {
public:
    int chapterNum = 0;
    // Scene data: [0] the previous-chapter button, [1] the next-chapter button.
    std::array<Ref<GameObject>, 2> chapterChangeBtn;
    std::vector<Ref<StageList>> chapterStageListArr;

    void SetChapterStart();
    void ChangeChapter(int num);

    void OnStart() override;
    void DumpState(DumpWriter& out) const override;

private:
    // Shows each change button by the rule that keeps chapterNum within the chapters reached.
    void ShowChangeButtons();
};

} // namespace mk
