#pragma once

namespace mk {

// One cell of the path-finding grid. Nodes live in their grid's array, which never moves
// once built, so the parent link is a plain pointer into the same array.
class Node {
public:
    Node(bool isWall, int x, int y) : isWall(isWall), x(x), y(y) {}

    bool isWall = false;
    Node* ParentNode = nullptr; // the cell the search last reached this one from
    int x = 0;                  // grid coordinates, not array indices
    int y = 0;
    int G = 0; // path cost from the start: 10 per axis step, 14 per diagonal step
    int H = 0; // estimate to the target: 10 per axis step, diagonals not counted

    int F() const { return G + H; }
};

} // namespace mk
