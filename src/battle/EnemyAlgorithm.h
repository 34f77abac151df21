#pragma once

#include "battle/GridCell.h"
#include "battle/Node.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <optional>
#include <vector>

namespace mk {

// The board grid and its A* search. The grid is built once per scene from the wall bodies
// present at that moment (SetNodeArr); routes never change afterwards.
//
// The search keeps the game's own selection rule: a later open entry replaces the pick only
// when its F is not greater and its H strictly smaller. With the fixed neighbour order this
// decides which route is found among equals, and it may be longer than the shortest.
class EnemyAlgorithm : public Component {
public:
    // Step costs.
    static constexpr int kAxisCost = 10;
    static constexpr int kDiagonalCost = 14;
    // Radius of the wall probe at each cell centre, world units.
    static constexpr float kWallProbeRadius = 0.4f;

    // Scene data.
    GridCell bottomLeft; // inclusive corners of the grid rectangle
    GridCell topRight;
    GridCell targetPos; // the cell every route leads to
    bool allowDiagonal = false;
    bool dontCrossCorner = false;

    int sizeX = 0;
    int sizeY = 0;
    // sizeX x sizeY nodes; the node of cell (x, y) sits at column x - bottomLeft.x, row
    // y - bottomLeft.y (column-major: index column * sizeY + row).
    std::vector<Node> NodeArray;
    Node* StartNode = nullptr;
    Node* TargetNode = nullptr;
    Node* CurNode = nullptr;
    std::vector<Node*> OpenList;   // insertion order; a node may appear twice
    std::vector<Node*> ClosedList; // insertion order
    std::vector<Node*> FinalNodeList;

    // Builds NodeArray; a cell is a wall when a body of an object tagged "Wall" reaches
    // within kWallProbeRadius of its centre.
    void SetNodeArr();
    // The route from `startPos` to targetPos, start first and target last; empty when the
    // target cannot be reached. Both cells must lie inside the grid.
    std::vector<Node*> PathFinding(GridCell startPos);
    // The search result as world positions of cell centres, or nothing without a route.
    std::optional<std::vector<Vector3>> ReturnEnemyRoute(GridCell cell);

    // The node of a cell inside the rectangle.
    Node& NodeAt(int x, int y);
    bool Inside(int x, int y) const;

    void DumpState(DumpWriter& out) const override;

private:
    void OpenListAdd(int checkX, int checkY);
    bool InOpenList(const Node* n) const;
    bool InClosedList(const Node* n) const;
    size_t IndexOf(const Node* n) const { return static_cast<size_t>(n - NodeArray.data()); }

    // Per node of NodeArray, for the current search: how often it stands in OpenList and
    // whether it is in ClosedList, so neither question walks a list (a long route would make
    // the search grow with the square of its cells).
    std::vector<int> openCounts;
    std::vector<unsigned char> closedMarks;
};

} // namespace mk
