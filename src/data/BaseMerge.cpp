/*
 * Registers a tile with the scene's MergeManager at start, and at the end of a drag asks that
 * manager which tile, if any, the object under the finger is. Equal numbers merge, and anything
 * else falls through to the plain drag end.
 */
#include "data/BaseMerge.h"

#include "data/MergeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenScale.h"

#include <string>

namespace mk {

void BaseMerge::OnStart() {
    DragItem::OnStart();
    if (MergeManager::instance != nullptr) {
        MergeManager::instance->InitMerge(this, &Owner());
    } else {
        Log::Error("BaseMerge on " + Owner().Path() + ": no MergeManager in the scene");
    }
    sprite_ = Owner().GetComponent<Sprite>();
    ts = Owner().GetComponent<TweenScale>();
    ShowIdx();
}

void BaseMerge::ShowIdx() {
    if (Label* label = label_.Get()) {
        label->SetText(std::to_string(idx));
    }
}

void BaseMerge::SetValue() {
    if (TweenScale* tween = ts.Get()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    idx += 1;
    ShowIdx();
}

void BaseMerge::OnDragEnd(GameObject* surface) {
    MergeManager* manager = MergeManager::instance;
    BaseMerge* target =
        surface != nullptr && manager != nullptr ? manager->ReturnMerge(surface) : nullptr;
    if (target != nullptr && target->idx == idx) {
        manager->SetMerge(surface);
        // Returning after this skips DragItem's own drag end, so a merged tile does not also go
        // through the usual release.
        GetEngine().Destroy(&Owner());
        return;
    }
    DragItem::OnDragEnd(surface);
}

} // namespace mk
