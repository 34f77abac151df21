#pragma once

namespace mk {

// The board's measures in world units, written once for the grid, the slots, the towers, the
// enemies and the bots.

// Side of one grid cell. Cell (x, y) has its centre at (x, y, 0) times this; a slot, a tower's
// body and a wall each cover one cell.
inline constexpr float kCellSize = 137.5752f;

} // namespace mk
