#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/DragItem.h"

namespace mk {

class GameObject;
class Label;
class Sprite;
class TweenScale;

// A numbered tile that can be dragged: dropped on a tile with the same number, it disappears
// and the other tile's number rises by one with a short scale animation. Tiles find each
// other through the scene's MergeManager.
class BaseMerge : public DragItem {
public:
    Ref<Sprite> sprite_; // taken from its own object before the first frame
    Ref<Label> label_;   // scene data: shows idx
    int idx = 0;         // scene data: the tile's number

    // Restarts the scale tween, raises idx by one and shows it.
    void SetValue();

    // The drag item's own start, then registration, then the sprite, tween and number.
    void OnStart() override;
    // Runs last in the drag item's release handling: a tile with the same number under the
    // finger takes the merge and this tile is destroyed; otherwise the drag ends as usual.
    void OnDragEnd(GameObject* surface) override;

private:
    void ShowIdx();

    Ref<TweenScale> ts;
};

} // namespace mk
