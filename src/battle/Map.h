#pragma once

#include "platform/core/Component.h"

namespace mk {

// A board piece that only belongs to the larger chapters' boards: before its first frame it
// is hidden when its column or row lies outside the selected chapter's map size.
class Map : public Component {
public:
    // Scene data.
    int xNum = 0;          // column, grid cells
    int yNum = 0;          // row, grid cells
    bool isWidth = false;  // the column is tested against the map's width
    bool isHeight = false; // the row is tested against the map's height

    void OnStart() override { SetObjectActive(); }
    // Only ever hides; a piece inside the map stays as the scene has it.
    void SetObjectActive();

    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
