#include "battle/EnemyAlgorithm.h"

#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cstdlib>

namespace mk {

namespace {

bool HasWallBody(Engine& engine, Vector2 centre) {
    for (const Collider2D* c :
         engine.Physics().OverlapCircleAll(centre, EnemyAlgorithm::kWallProbeRadius))
        if (c->Owner().Tag() == "Wall")
            return true;
    return false;
}

bool Contains(const std::vector<Node*>& list, const Node* n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

} // namespace

void EnemyAlgorithm::SetNodeArr() {
    sizeX = topRight.x - bottomLeft.x + 1;
    sizeY = topRight.y - bottomLeft.y + 1;
    NodeArray.clear();
    NodeArray.reserve(static_cast<size_t>(std::max(0, sizeX)) *
                      static_cast<size_t>(std::max(0, sizeY)));
    for (int i = 0; i < sizeX; ++i) {
        for (int j = 0; j < sizeY; ++j) {
            const GridCell cell{bottomLeft.x + i, bottomLeft.y + j};
            NodeArray.emplace_back(HasWallBody(GetEngine(), CellCentre(cell).XY()), cell.x, cell.y);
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
    return Contains(OpenList, n);
}

bool EnemyAlgorithm::InClosedList(const Node* n) const {
    return Contains(ClosedList, n);
}

std::vector<Node*> EnemyAlgorithm::PathFinding(GridCell startPos) {
    StartNode = &NodeAt(startPos.x, startPos.y);
    TargetNode = &NodeAt(targetPos.x, targetPos.y);
    OpenList = {StartNode};
    ClosedList.clear();
    FinalNodeList.clear();

    while (!OpenList.empty()) {
        // Not a minimum-F pick: a later entry wins only with F not greater and H smaller.
        CurNode = OpenList.front();
        for (size_t i = 1; i < OpenList.size(); ++i) {
            Node* e = OpenList[i];
            if (e->F() <= CurNode->F() && e->H < CurNode->H)
                CurNode = e;
        }
        OpenList.erase(std::find(OpenList.begin(), OpenList.end(), CurNode));
        ClosedList.push_back(CurNode);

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
