/*
 * Gives each child that takes part the next free cell number and turns that number into a local
 * position. A pass runs at start, on a direct Reposition call, or in late update when
 * repositionNow is set, so several requests in one frame cost one pass.
 */
#include "platform/ui/GridLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/DragItem.h"

#include <algorithm>
#include <vector>

namespace mk {

Vector3 GridLayout::CellPosition(int index) const {
    int line = maxPerLine > 0 ? index / maxPerLine : 0;
    int place = maxPerLine > 0 ? index % maxPerLine : index;
    int column = arrangement == Arrangement::Horizontal ? place : line;
    int row = arrangement == Arrangement::Horizontal ? line : place;
    return {column * cellWidth, -row * cellHeight, 0};
}

void GridLayout::Reposition() {
    // Cleared first, so a direct call also uses up a pending request.
    repositionNow = false;
    std::vector<GameObject*> items;
    for (GameObject* child : Owner().Children()) {
        // An item being dragged keeps following the finger; it keeps its cell meanwhile.
        const DragItem* drag = child->GetComponent<DragItem>();
        if (drag && drag->IsDragging())
            continue;
        if (!hideInactive || child->ActiveSelf())
            items.push_back(child);
    }
    // The stable sort keeps children with equal names in child order.
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(items.begin(), items.end(), [](const GameObject* a, const GameObject* b) {
            return a->Name() < b->Name();
        });
    for (size_t i = 0; i < items.size(); ++i) {
        Vector3 cell = CellPosition(static_cast<int>(i));
        // Depth (z) is the item's own.
        items[i]->SetLocalPosition({cell.x, cell.y, items[i]->LocalPosition().z});
    }
}

void GridLayout::OnStart() {
    Reposition();
}

void GridLayout::OnLateUpdate() {
    if (repositionNow)
        Reposition();
}

} // namespace mk
