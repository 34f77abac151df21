#pragma once

#include "data/BoardGeometry.h"
#include "platform/core/Math.h"

namespace mk {

// A cell of the board grid by its integer coordinates (not array indices; they may be
// negative). Cell (x, y) has its centre at world position (x, y, 0) times kCellSize.
struct GridCell {
    int x = 0;
    int y = 0;

    friend bool operator==(GridCell a, GridCell b) = default;
};

inline Vector3 CellCentre(GridCell c) {
    return {static_cast<float>(c.x) * kCellSize, static_cast<float>(c.y) * kCellSize, 0};
}

} // namespace mk
