/*
 * Gathers a group of tweens, registers the group with the scene's UIManager and drives its members
 * together. SetTween moves the members themselves, while the range setters only change end points
 * and start nothing.
 */
#include "data/BaseTween.h"

#include "data/UIManager.h"
#include "data/UiBinding.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"

namespace mk {

namespace {

// Sets from and to on the tween of kind T beside each tween of the group.
template <typename T, typename Value>
void SetRange(const std::vector<Ref<Tween>>& group, Value from, Value to) {
    // The lookup goes through each member's object, so the tween changed may be one that is not in
    // the group itself. Members whose object has no tween of kind T are passed over.
    for (const Ref<Tween>& t : group) {
        if (const Tween* member = t.Get()) {
            if (T* kind = member->Owner().template GetComponent<T>()) {
                kind->from = from;
                kind->to = to;
            }
        }
    }
}

} // namespace

int BaseTween::StartOrder() const {
    return UIManager::kBindingStartOrder;
}

void BaseTween::OnStart() {
    // The lookup always gives a list, so an object without tweens is taken without a log.
    if (tween.empty()) {
        // Runs only for a list left empty, so a list filled beforehand is kept as it is.
        for (Tween* t : Owner().GetComponents<Tween>()) {
            tween.emplace_back(t);
        }
    }
    if (UIManager* ui = UiBinding::Manager(*this, "BaseTween")) {
        ui->InitTween(this);
    }
}

void BaseTween::SetTween(bool isPlay, bool isToggle) {
    for (const Ref<Tween>& t : tween) {
        Tween* member = t.Get();
        if (member == nullptr) {
            continue;
        }
        // The toggle is tested first and wins: SetTween(true, true) toggles and does not rewind.
        if (isToggle) {
            member->Toggle();
        } else if (isPlay) {
            member->ResetToBeginning();
            member->PlayForward();
        } else {
            member->PlayReverse();
        }
    }
}

void BaseTween::SetTweenPos(Vector3 from, Vector3 to) {
    SetRange<TweenPosition>(tween, from, to);
}

void BaseTween::SetTweenAlpha(float startVal, float endVal) {
    SetRange<TweenAlpha>(tween, startVal, endVal);
}

void BaseTween::SetTweenRot(Vector3 from, Vector3 to) {
    SetRange<TweenRotation>(tween, from, to);
}

void BaseTween::SetTweenScale(Vector3 from, Vector3 to) {
    SetRange<TweenScale>(tween, from, to);
}

} // namespace mk
