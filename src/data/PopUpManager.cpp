#include "data/PopUpManager.h"

#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TweenScale.h"

namespace mk {

void PopUpManager::OnCreate() {
    Claim(this);
}

void PopUpManager::OnDestroy() {
    Release(this);
}

void PopUpManager::OnStart() {
    bts.clear();
    for (const Ref<GameObject>& root : popupScale) {
        GameObject* object = root.Get();
        bts.emplace_back(object != nullptr ? object->GetComponent<TweenScale>() : nullptr);
    }
}

TweenScale* PopUpManager::TweenOf(int idx) const {
    if (idx >= 0 && idx < static_cast<int>(bts.size()) && bts[idx]) {
        return bts[idx].Get();
    }
    // Before the first frame bts is not filled yet; the root's own tween serves.
    if (idx >= 0 && idx < static_cast<int>(popupScale.size()) && popupScale[idx]) {
        return popupScale[idx]->GetComponent<TweenScale>();
    }
    return nullptr;
}

void PopUpManager::SetPopUpState(int idx, bool isPlay) {
    if (isPlay) {
        Open(idx);
    } else {
        Close(idx);
    }
}

void PopUpManager::Open(int idx) {
    ClickBackButton();
    openPopNum = idx;
    if (GameObject* root = popupScale[idx].Get()) {
        root->SetActive(true);
    }
    if (TweenScale* tween = TweenOf(idx)) {
        // A close of this same popup may still be playing (the one just started when it was
        // the last opened): it must not deactivate the popup that is opening again.
        tween->RemoveOnFinished(kActiveFalseKey);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    if (GameObject* back = backBG.Get()) {
        back->SetActive(true);
    }
}

void PopUpManager::Close(int idx) {
    if (TweenScale* tween = TweenOf(idx)) {
        tween->PlayReverse();
        Ref<TweenScale> self(tween);
        tween->AddOnFinished(kActiveFalseKey, [self] {
            if (TweenScale* finished = self.Get()) {
                ActiveFalse(*finished);
            }
        });
    }
    // The background goes at once; it does not wait for the animation.
    if (GameObject* back = backBG.Get()) {
        back->SetActive(false);
    }
}

void PopUpManager::ClickBackButton() {
    GetEngine().GetTime().timeScale = 1;
    if (openPopNum >= 0) {
        Close(openPopNum);
    }
}

void PopUpManager::ActiveFalse(Tween& finished) {
    finished.Owner().SetActive(false);
}

bool PopUpManager::IsShown(int idx) const {
    return idx >= 0 && idx < static_cast<int>(popupScale.size()) && popupScale[idx] &&
           popupScale[idx]->ActiveSelf();
}

bool PopUpManager::AnyShown() const {
    for (int i = 0; i < static_cast<int>(popupScale.size()); ++i)
        if (IsShown(i))
            return true;
    return false;
}

void PopUpManager::DumpState(DumpWriter& out) const {
    out.Set("openPopNum", openPopNum);
    DumpValue::List shown;
    for (int i = 0; i < static_cast<int>(popupScale.size()); ++i) {
        shown.push_back(IsShown(i));
    }
    out.Set("popupShown", shown);
    out.Set("backBG", backBG && backBG->ActiveSelf());
}

} // namespace mk
