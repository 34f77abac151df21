#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mk {

class GameObject;

// Lays out the children of its object in cells: the first cell's centre is at the object's
// origin, columns go right by cellWidth and rows go down by cellHeight. `maxPerLine` cells
// make a line (0: one endless line); a Horizontal grid fills lines left to right, a Vertical
// one fills columns top to bottom. Inactive children are skipped when `hideInactive`.
// Children are taken in child order, or by name when sorted.
class GridLayout : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    bool hideInactive = true;
    // Set to reposition at the next late update (after this frame's changes).
    bool repositionNow = false;

    // Places the children now.
    void Reposition();
    // The local position of cell `index` (0-based).
    Vector3 CellPosition(int index) const;

    void OnStart() override;
    void OnLateUpdate() override;
};

} // namespace mk
