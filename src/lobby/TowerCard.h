#pragma once

#include "data/TowerData.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragItem.h"

namespace mk {

class BoxCollider2D;

// A plain draggable tower card: released over nothing it goes back where its drag began.
// Nothing in the lobby makes or calls it; it is kept for scenes that want a simple card.
class TowerCard : public DragItem {
public:
    // Scene data: the tower number.
    int cardNum = 0;
    bool setDeck = false;
    TowerData myTowerData;

    void ReturnCardList();

    void OnStart() override;
    void OnDragStart() override;
    void OnDragEnd(GameObject* surface) override;
    void DumpState(DumpWriter& out) const override;

private:
    Ref<BoxCollider2D> col;
    Ref<GameObject> startParent;
    Vector3 startPosition;
};

} // namespace mk
