/*
 * Moves one index, chapterNum, through the chapter lists and keeps the view and the stored
 * selection in step with it. A change hides the old list, shows the new one and sets up its
 * stages, stores the index as selectChapter, then updates the change buttons.
 */
#include "lobby/ChapterPop.h"

#include "data/DataManager.h"
#include "lobby/StageList.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"

namespace mk {

void ChapterPop::OnStart() {
    SetChapterStart();
}

void ChapterPop::SetChapterStart() {
    chapterNum = DataManager::instance->BestChapter();
    if (StageList* list = chapterStageListArr[chapterNum].Get()) {
        list->Owner().SetActive(true);
        list->SetStageObject();
    }
    DataManager::instance->selectChapter = chapterNum;
    // The change buttons follow the same rule from the start as after every change.
    ShowChangeButtons();
}

// `num` is a step, not a chapter index. The sum must stay inside chapterStageListArr, which the
// button rule below ensures for taps.
void ChapterPop::ChangeChapter(int num) {
    if (StageList* list = chapterStageListArr[chapterNum].Get()) {
        list->Owner().SetActive(false);
    }
    chapterNum += num;
    if (StageList* list = chapterStageListArr[chapterNum].Get()) {
        list->Owner().SetActive(true);
        list->SetStageObject();
    }
    DataManager::instance->selectChapter = chapterNum;
    ShowChangeButtons();
}

// With three chapters and best chapter 1, chapter 0 shows only the next button and chapter 1 only
// the previous one.
void ChapterPop::ShowChangeButtons() {
    const int last = static_cast<int>(chapterStageListArr.size()) - 1;
    if (GameObject* previous = chapterChangeBtn[0].Get()) {
        previous->SetActive(chapterNum != 0);
    }
    if (GameObject* next = chapterChangeBtn[1].Get()) {
        next->SetActive(chapterNum != last && chapterNum != DataManager::instance->BestChapter());
    }
}

void ChapterPop::DumpState(DumpWriter& out) const {
    out.Set("chapterNum", chapterNum);
    out.Set("previousBtn", chapterChangeBtn[0] && chapterChangeBtn[0]->ActiveSelf());
    out.Set("nextBtn", chapterChangeBtn[1] && chapterChangeBtn[1]->ActiveSelf());
}

} // namespace mk
