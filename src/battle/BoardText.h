#pragma once

#include "battle/GridCell.h"
#include "data/SceneDataTables.h"
#include "platform/core/Loaded.h"
#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// One chapter's board, read from its character map (resources/boards/Chapter_N): one
// character per grid cell, top row first, centred on the grid the way the map size is
// (column c of a board W wide is cell x = c - W / 2; row r of H rows is y = H - 1 - r - H / 2).
struct BoardText {
    // What a cell holds.
    enum class Cell { Rock, Road, BoardSlot, StorageSlot, Spawn, Home };

    static constexpr char kRock = '#';
    static constexpr char kRoad = '.';
    static constexpr char kBoardSlot = 'o';
    static constexpr char kStorageSlot = 's';
    static constexpr char kHome = 'H';      // candidate 0, and the target of every road
    static constexpr char kOtherHome = 'h'; // further candidates, in reading order

    int width = 0;
    int height = 0;
    std::vector<std::string> rows;   // top row first
    std::vector<GridCell> spawns;    // by spawn point number
    std::vector<GridCell> homes;     // candidate 0 first
    std::vector<Vector3> homeCamPos; // board camera position per candidate
    GridCell target;

    // The resource path of chapter `chapter` (from 0): "boards/Chapter_{chapter + 1}".
    static std::string ResourcePath(int chapter);
    // Reads the board text of resource `source`; an error names the source, the line and
    // the fault ("boards/Chapter_1: line 4: unknown cell 'x'"), quoting the text as
    // ShownText::Of does. With `mapSize` the board must be exactly that many cells wide and
    // high: the chapter's map size bounds its camera, culling and routes.
    static Loaded<BoardText> Read(std::string_view text, std::string_view source,
                                  std::optional<MapCells> mapSize = std::nullopt);

    Cell At(GridCell c) const;
    char CharAt(GridCell c) const;
    // Cells of the board in reading order that hold `kind`.
    std::vector<GridCell> Cells(Cell kind) const;
    // Inclusive corners of the board's grid rectangle.
    GridCell BottomLeft() const { return {-(width / 2), -(height / 2)}; }
    GridCell TopRight() const { return {width - 1 - width / 2, height - 1 - height / 2}; }
    // Walls: rock and both kinds of slots stop the enemies.
    bool IsWall(GridCell c) const;

    static std::optional<Cell> KindOf(char c);
};

} // namespace mk
