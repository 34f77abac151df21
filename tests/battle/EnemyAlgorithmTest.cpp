#include "battle/EnemyAlgorithm.h"

#include "EnemyBoard.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mk::test {
namespace {

struct RouteCase {
    std::string name;
    std::vector<std::string> map; // see BoardMap; 'S' is the start
    bool diagonal;
    bool noCorners;
    std::vector<GridCell> route; // expected cells, start first; empty: no route
    std::optional<std::pair<GridCell, GridCell>> bounds = std::nullopt;
};

std::string Cells(const std::vector<Node*>& nodes) {
    std::string s;
    for (const Node* n : nodes)
        s += "(" + std::to_string(n->x) + "," + std::to_string(n->y) + ")";
    return s;
}

std::string Cells(const std::vector<GridCell>& cells) {
    std::string s;
    for (GridCell c : cells)
        s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

using EnemyAlgorithmTest = EnemyBoard;

TEST_F(EnemyAlgorithmTest, RoutesFollowTheSelectionRuleNeighbourOrderAndWalls) {
    const std::vector<RouteCase> cases = {
        {"start is the target", {"..", "T."}, false, false, {{0, 0}}},
        {"open grid, axis steps", {"ST"}, false, false, {{0, 0}, {1, 0}}},
        // Up before right among equals, then the smaller estimate wins.
        {"open grid picks up first",
         {"..T", "...", "S.."},
         false,
         false,
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        // Ten cells where eight would do: the pick follows the estimate, not the total.
        {"the pick can take a longer route",
         {"#..#T", "...#.", ".#...", "S...#"},
         false,
         false,
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}},
        {"diagonal past one side wall", {".T", "S#"}, true, false, {{0, 0}, {1, 1}}},
        {"no squeezing between two walls", {"#T", "S#"}, true, false, {}},
        {"no corner cutting", {".T", "S#"}, true, true, {{0, 0}, {0, 1}, {1, 1}}},
        {"corner rule on either side", {"#T", "S."}, true, true, {{0, 0}, {1, 0}, {1, 1}}},
        {"enclosed target", {"S...", ".###", ".#T#", ".###"}, false, false, {}},
        {"wall body away from the centre", {"SpT"}, false, false, {{0, 0}, {1, 0}, {2, 0}}},
        {"wall body near the centre", {"SqT"}, false, false, {}},
        {"outside the rectangle is never entered",
         {".....", "S.#.T", "....."},
         false,
         false,
         {},
         std::pair{GridCell{0, 1}, GridCell{4, 1}}},
        {"inside a smaller rectangle",
         {".....", "S.#.T", "....."},
         false,
         false,
         {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 1}},
         std::pair{GridCell{0, 1}, GridCell{4, 2}}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on walls of its own.
        for (GameObject* root : engine.Tree().Roots())
            if (root->Tag() == "Wall")
                engine.Destroy(root);
        Frames(1);
        BoardMap map{c.map};
        BuildBoard(map, c.diagonal, c.noCorners, c.bounds);
        const GridCell start =
            map.Cells('S').empty() ? map.Cells('T').front() : map.Cells('S').front();
        // A second search over the same nodes finds the same route.
        for (int run = 0; run < 2; ++run)
            EXPECT_EQ(Cells(algorithm->PathFinding(start)), Cells(c.route)) << "run " << run;
    }
}

TEST_F(EnemyAlgorithmTest, DiagonalStepCostsFourteenAndRouteIsInWorldUnits) {
    BuildBoard({{".T", "S#"}}, true, false);
    const auto route = algorithm->ReturnEnemyRoute({0, 0});
    ASSERT_TRUE(route.has_value());
    ASSERT_EQ(route->size(), 2u);
    EXPECT_EQ(algorithm->NodeAt(1, 1).G, EnemyAlgorithm::kDiagonalCost);
    EXPECT_FLOAT_EQ((*route)[1].x, 137.5752f);
    EXPECT_FLOAT_EQ((*route)[1].y, 137.5752f);
}

TEST_F(EnemyAlgorithmTest, GridMarksWallCellsByTheirBodies) {
    BuildBoard({{"#.", "S#"}});
    EXPECT_EQ(algorithm->sizeX, 2);
    EXPECT_EQ(algorithm->sizeY, 2);
    EXPECT_TRUE(algorithm->NodeAt(0, 1).isWall);
    EXPECT_TRUE(algorithm->NodeAt(1, 0).isWall);
    EXPECT_FALSE(algorithm->NodeAt(0, 0).isWall);
    EXPECT_FALSE(algorithm->NodeAt(1, 1).isWall);
}

// The grid asks the physics once for the whole board, then each wall body tests the cells about
// it: every cell must be a wall exactly when a probe at its centre meets a wall body. Bodies
// of every kind: wide ones over several cells, round ones, ones just short of a centre or
// just reaching it, ones partly or wholly off the grid, and bodies that are not walls.
TEST_F(EnemyAlgorithmTest, GridWallsAreWhatAProbeAtEachCellFinds) {
    constexpr float kHalf = kCellSize / 2;
    AddWall({2, 2}, {3 * kCellSize, 20}); // over three cells of a row
    AddWall({6, 5}, {20, 5 * kCellSize}); // five cells of a column, one off the top
    AddWall({-1, 4}, {kCellSize, kCellSize}, {kHalf + 0.3f, 0}); // off the grid, reaching (0, 4)
    AddWall({4, 6}, {20, 20}, {10.5f, 0});                       // its edge 0.5 beside the centre
    AddWall({5, 6}, {20, 20}, {10.3f, 0});                       // 0.3 beside: within the probe
    AddWall({9, 9}, {kCellSize, kCellSize});                     // wholly off the grid
    GameObject* round = engine.CreateObject("Wall");
    round->SetTag("Wall");
    round->SetPosition(CellCentre({3, 5}) + Vector3{kHalf, 0, 0});
    round->AddComponent<CircleCollider2D>()->radius = kHalf + 0.2f; // reaches (3, 5) and (4, 5)
    GameObject* other = engine.CreateObject("Tower");
    other->SetPosition(CellCentre({1, 1}));
    other->AddComponent<BoxCollider2D>()->size = {kCellSize, kCellSize}; // not a wall
    algorithm->bottomLeft = {0, 0};
    algorithm->topRight = {7, 6};
    engine.RunFrame(kFrame);
    algorithm->SetNodeArr();

    int walls = 0;
    for (int x = 0; x <= 7; ++x) {
        for (int y = 0; y <= 6; ++y) {
            bool probe = false;
            for (const Collider2D* c : engine.Physics().OverlapCircleAll(
                     CellCentre({x, y}).XY(), EnemyAlgorithm::kWallProbeRadius))
                probe = probe || c->Owner().Tag() == "Wall";
            EXPECT_EQ(algorithm->NodeAt(x, y).isWall, probe) << "cell " << x << "," << y;
            walls += probe ? 1 : 0;
        }
    }
    // 3 + 4 + 1 + 1 + 2: the cases above, none lost on the way.
    EXPECT_EQ(walls, 11);
    EXPECT_TRUE(algorithm->NodeAt(0, 4).isWall);
    EXPECT_FALSE(algorithm->NodeAt(4, 6).isWall);
    EXPECT_TRUE(algorithm->NodeAt(5, 6).isWall);
    EXPECT_TRUE(algorithm->NodeAt(4, 5).isWall);
    EXPECT_FALSE(algorithm->NodeAt(1, 1).isWall);
}

} // namespace
} // namespace mk::test
