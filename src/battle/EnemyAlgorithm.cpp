#include "battle/EnemyAlgorithm.h"

#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace mk {

namespace {

// The first and last index, from 0 to `count` - 1, of the cells along one axis whose centre
// lies within [low, high] (world units) on a grid whose index 0 is cell `first`; a cell more
// on each side, so rounding never drops one. Empty (first > last) when none is near.
std::pair<int, int> CellSpan(double low, double high, int first, int count) {
    const double from = std::floor(low / kCellSize) - first - 1;
    const double to = std::ceil(high / kCellSize) - first + 1;
    return {static_cast<int>(std::clamp(from, 0.0, static_cast<double>(count))),
            static_cast<int>(std::clamp(to, -1.0, static_cast<double>(count) - 1))};
}

// Which cells of the grid (column-major, as NodeArray) a body of an object tagged "Wall"
// reaches within the probe radius of the cell's centre. One physics query for the whole grid,
// then each wall body tests only the cells about it: a physics query first brings every body
// up to date, so a query per cell made the board's start-up grow with cells times bodies.
std::vector<char> WallCells(Engine& engine, GridCell bottomLeft, int sizeX, int sizeY) {
    constexpr float kProbe = EnemyAlgorithm::kWallProbeRadius;
    std::vector<char> walls(static_cast<size_t>(sizeX) * static_cast<size_t>(sizeY), 0);
    if (walls.empty())
        return walls;
    const Vector3 low = CellCentre(bottomLeft);
    const Vector3 high = CellCentre({bottomLeft.x + sizeX - 1, bottomLeft.y + sizeY - 1});
    const Vector2 middle{(low.x + high.x) / 2, (low.y + high.y) / 2};
    // Holds every probe circle, with a cell to spare against rounding.
    const float reach = std::hypot(high.x - low.x, high.y - low.y) / 2 + kProbe + kCellSize;
    for (const Collider2D* c : engine.Physics().OverlapCircleAll(middle, reach)) {
        if (c->Owner().Tag() != "Wall")
            continue;
        const Rect b = c->WorldBounds();
        if (std::isnan(b.minX) || std::isnan(b.minY) || std::isnan(b.maxX) || std::isnan(b.maxY))
            continue; // reaches no probe, as a query at each cell would find
        const auto [x0, x1] = CellSpan(b.minX - kProbe, b.maxX + kProbe, bottomLeft.x, sizeX);
        const auto [y0, y1] = CellSpan(b.minY - kProbe, b.maxY + kProbe, bottomLeft.y, sizeY);
        for (int i = x0; i <= x1; ++i) {
            for (int j = y0; j <= y1; ++j) {
                char& wall = walls[static_cast<size_t>(i) * static_cast<size_t>(sizeY) +
                                   static_cast<size_t>(j)];
                const GridCell cell{bottomLeft.x + i, bottomLeft.y + j};
                if (!wall && c->OverlapsCircle(CellCentre(cell).XY(), kProbe))
                    wall = 1;
            }
        }
    }
    return walls;
}

} // namespace

void EnemyAlgorithm::SetNodeArr() {
    sizeX = topRight.x - bottomLeft.x + 1;
    sizeY = topRight.y - bottomLeft.y + 1;
    NodeArray.clear();
    const int columns = std::max(0, sizeX);
    const int rows = std::max(0, sizeY);
    const std::vector<char> walls = WallCells(GetEngine(), bottomLeft, columns, rows);
    NodeArray.reserve(walls.size());
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const GridCell cell{bottomLeft.x + i, bottomLeft.y + j};
            NodeArray.emplace_back(walls[static_cast<size_t>(i) * static_cast<size_t>(rows) +
                                         static_cast<size_t>(j)] != 0,
                                   cell.x, cell.y);
        }
    }
    StartNode = TargetNode = CurNode = nullptr;
    OpenList.clear();
    ClosedList.clear();
    FinalNodeList.clear();
}

bool EnemyAlgorithm::Inside(int x, int y) const {
    return x >= bottomLeft.x && x <= topRight.x && y >= bottomLeft.y && y <= topRight.y;
}

Node& EnemyAlgorithm::NodeAt(int x, int y) {
    return NodeArray[static_cast<size_t>(x - bottomLeft.x) * static_cast<size_t>(sizeY) +
                     static_cast<size_t>(y - bottomLeft.y)];
}

bool EnemyAlgorithm::InOpenList(const Node* n) const {
    return openCounts[IndexOf(n)] > 0;
}

bool EnemyAlgorithm::InClosedList(const Node* n) const {
    return closedMarks[IndexOf(n)] != 0;
}

std::vector<Node*> EnemyAlgorithm::PathFinding(GridCell startPos) {
    StartNode = &NodeAt(startPos.x, startPos.y);
    TargetNode = &NodeAt(targetPos.x, targetPos.y);
    OpenList = {StartNode};
    ClosedList.clear();
    FinalNodeList.clear();
    openCounts.assign(NodeArray.size(), 0);
    closedMarks.assign(NodeArray.size(), 0);
    openCounts[IndexOf(StartNode)] = 1;

    while (!OpenList.empty()) {
        // Not a minimum-F pick: a later entry wins only with F not greater and H smaller.
        CurNode = OpenList.front();
        for (size_t i = 1; i < OpenList.size(); ++i) {
            Node* e = OpenList[i];
            if (e->F() <= CurNode->F() && e->H < CurNode->H)
                CurNode = e;
        }
        OpenList.erase(std::find(OpenList.begin(), OpenList.end(), CurNode));
        --openCounts[IndexOf(CurNode)];
        ClosedList.push_back(CurNode);
        closedMarks[IndexOf(CurNode)] = 1;

        if (CurNode == TargetNode) {
            for (Node* n = TargetNode; n != StartNode; n = n->ParentNode)
                FinalNodeList.push_back(n);
            FinalNodeList.push_back(StartNode);
            std::reverse(FinalNodeList.begin(), FinalNodeList.end());
            return FinalNodeList;
        }

        const int x = CurNode->x;
        const int y = CurNode->y;
        if (allowDiagonal) {
            OpenListAdd(x + 1, y + 1);
            OpenListAdd(x - 1, y + 1);
            OpenListAdd(x - 1, y - 1);
            OpenListAdd(x + 1, y - 1);
        }
        OpenListAdd(x, y + 1);
        OpenListAdd(x + 1, y);
        OpenListAdd(x, y - 1);
        OpenListAdd(x - 1, y);
    }
    return {};
}

void EnemyAlgorithm::OpenListAdd(int checkX, int checkY) {
    if (!Inside(checkX, checkY))
        return;
    Node& n = NodeAt(checkX, checkY);
    if (n.isWall || InClosedList(&n))
        return;
    // The two cells beside a diagonal step; for an axis step they are n and CurNode.
    const Node& a = NodeAt(CurNode->x, checkY);
    const Node& b = NodeAt(checkX, CurNode->y);
    if (allowDiagonal && a.isWall && b.isWall)
        return;
    if (dontCrossCorner && (a.isWall || b.isWall))
        return;

    const bool axisStep = checkX == CurNode->x || checkY == CurNode->y;
    const int cost = CurNode->G + (axisStep ? kAxisCost : kDiagonalCost);
    if (cost < n.G || !InOpenList(&n)) {
        n.G = cost;
        n.H = kAxisCost * (std::abs(n.x - TargetNode->x) + std::abs(n.y - TargetNode->y));
        n.ParentNode = CurNode;
        // A node already open that gets cheaper is appended again.
        OpenList.push_back(&n);
        ++openCounts[IndexOf(&n)];
    }
}

std::optional<std::vector<Vector3>> EnemyAlgorithm::ReturnEnemyRoute(GridCell cell) {
    const std::vector<Node*> nodes = PathFinding(cell);
    if (nodes.empty())
        return std::nullopt;
    std::vector<Vector3> route;
    route.reserve(nodes.size());
    for (const Node* n : nodes)
        route.push_back(CellCentre({n->x, n->y}));
    return route;
}

void EnemyAlgorithm::DumpState(DumpWriter& out) const {
    out.Set("sizeX", sizeX);
    out.Set("sizeY", sizeY);
    out.Set("targetPos", DumpValue::List{targetPos.x, targetPos.y});
    out.Set("allowDiagonal", allowDiagonal);
    out.Set("dontCrossCorner", dontCrossCorner);
    int walls = 0;
    for (const Node& n : NodeArray)
        walls += n.isWall ? 1 : 0;
    out.Set("wallCells", walls);
}

} // namespace mk
