#pragma once

// A small authored board for the enemy side of the battle, on the battle harness: a data
// object over its memory store, a grid built from a character map (walls tagged "Wall"), a
// controller that only answers routes, the wave scheduler with its spawn points, the pools with a
// plain test tower, and the real enemy template.

#include "battle/EnemyAlgorithm.h"
#include "battle/EnemyBase.h"
#include "battle/EnemyCreater.h"
#include "battle/EnemyManager.h"
#include "battle/GameController.h"
#include "battle/GridCell.h"
#include "battle/PoolManager.h"
#include "data/DataManager.h"
#include "data/WaveDataList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/MemoryPrefsStore.h"
#include "scenes/EnemyTemplate.h"
#include "support/BattleHarness.h"
#include "towers/BaseTower.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mk::test {

// A tower that only keeps its health, so fights can be counted without the tower's own rules.
class CountingTower : public BaseTower {
public:
    void ChangeHealth(float value) override {
        towerHP += value;
        changes.push_back(value);
    }
    std::vector<float> changes;
};

// The test template of tower number n; number 8 is the one the board places by hand.
inline std::string TestTowerTemplate(int n) {
    return "CountingTower" + std::to_string(n);
}
inline const std::string kCountingTowerTemplate = TestTowerTemplate(8);

// Rows of a character map, top row first: '#' wall, '.' open, 'S' a spawn cell, 'T' the
// target. Cell (0, 0) is the bottom-left character.
struct BoardMap {
    std::vector<std::string> rows;

    int Width() const { return static_cast<int>(rows.front().size()); }
    int Height() const { return static_cast<int>(rows.size()); }
    char At(int x, int y) const {
        return rows[static_cast<size_t>(Height() - 1 - y)][static_cast<size_t>(x)];
    }
    std::vector<GridCell> Cells(char c) const {
        std::vector<GridCell> out;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) == c)
                    out.push_back({x, y});
        return out;
    }
};

class EnemyBoard : public BattleHarness {
public:
    // Frame time of the tests: every wait of the game is a whole number of frames.
    static constexpr float kFrame = 0.02f;

protected:
    EnemyBoard() : BattleHarness(kFrame) {
        // One template per tower number, each naming its objects after itself.
        for (int n = 0; n <= 8; ++n) {
            const std::string name = TestTowerTemplate(n);
            engine.Templates().Register(name, [name](Engine& e, GameObject* parent) {
                GameObject* o = e.CreateObject(name, parent);
                o->SetTag("Attacker");
                o->AddComponent<CountingTower>();
                o->AddComponent<BoxCollider2D>()->size = {kCellSize, kCellSize};
                return o;
            });
        }
        RegisterEnemyTemplate(engine.Templates());

        data = &InertData();
        data->deckTowerNumDic[0] = {0, 1, 2, 3, 4, 5, 6, 7};
        controller = &InertController();
        algorithm = engine.CreateObject("Algorithm")->AddComponent<EnemyAlgorithm>();
        controller->enemyAi = algorithm;
    }
    // A wall body of `size` centred `offset` from the cell's centre.
    void AddWall(GridCell c, Vector2 size, Vector2 offset = {}) {
        GameObject* wall = engine.CreateObject("Wall");
        wall->SetTag("Wall");
        wall->SetPosition(CellCentre(c) + Vector3{offset.x, offset.y, 0});
        wall->AddComponent<BoxCollider2D>()->size = size;
    }

    // Walls for the map's '#' cells; 'p' a narrow wall body whose near edge stays 1 world
    // unit right of the cell's centre, 'q' one whose edge comes within 0.3 of it. The grid
    // covers the whole map unless `bounds` gives its corners; the target is at 'T'.
    void BuildBoard(const BoardMap& map, bool diagonal = false, bool noCorners = false,
                    std::optional<std::pair<GridCell, GridCell>> bounds = std::nullopt) {
        for (GridCell c : map.Cells('#'))
            AddWall(c, {kCellSize, kCellSize});
        for (GridCell c : map.Cells('p'))
            AddWall(c, {20, kCellSize}, {11, 0});
        for (GridCell c : map.Cells('q'))
            AddWall(c, {20, kCellSize}, {10.3f, 0});
        algorithm->bottomLeft = bounds ? bounds->first : GridCell{0, 0};
        algorithm->topRight = bounds ? bounds->second : GridCell{map.Width() - 1, map.Height() - 1};
        if (!map.Cells('T').empty())
            algorithm->targetPos = map.Cells('T').front();
        algorithm->allowDiagonal = diagonal;
        algorithm->dontCrossCorner = noCorners;
        Frames(1); // colliders join the physics world with their objects
        algorithm->SetNodeArr();
    }

    // The scheduler with one spawn point per start cell (all used by chapter 0), and the
    // pools; the scene's creation order: pools fill at creation.
    void BuildBattle(const std::vector<GridCell>& spawnCells) {
        GameObject* holder = engine.CreateObject("EnemyHolder");
        GameObject* poolObject = engine.CreateObject("Pools");
        {
            CreationBatch batch(engine.Tree());
            pools = AttachPools(*poolObject, *holder);
            pools->initTower.clear();
            for (int n = 0; n < 8; ++n)
                pools->initTower.push_back(TestTowerTemplate(n));
        }
        manager = engine.CreateObject("Enemies")->AddComponent<EnemyManager>();
        for (size_t i = 0; i < spawnCells.size(); ++i) {
            GameObject* o = engine.CreateObject("Spawn" + std::to_string(i));
            auto* c = o->AddComponent<EnemyCreater>();
            c->chapterPosition = {spawnCells[i]};
            manager->creater_.emplace_back(c);
            spawns.push_back(c);
        }
        manager->createrCountArr = {static_cast<int>(spawnCells.size())};
    }

    // A stage of waves, each a list of groups.
    void SetWaves(const std::vector<std::vector<EnemyData>>& waves) {
        BattleHarness::SetWaves(*data, waves);
    }

    // The enemies on the board now: active and not yet back in the pool.
    std::vector<EnemyBase*> LiveEnemies() const {
        std::vector<EnemyBase*> out;
        for (EnemyCreater* s : spawns)
            for (GameObject* child : s->Owner().Children())
                if (child->ActiveInHierarchy())
                    if (auto* e = child->GetComponent<EnemyBase>())
                        out.push_back(e);
        return out;
    }

    DataManager* data = nullptr;
    GameController* controller = nullptr;
    EnemyAlgorithm* algorithm = nullptr;
    PoolManager* pools = nullptr;
    EnemyManager* manager = nullptr;
    std::vector<EnemyCreater*> spawns;
};

} // namespace mk::test
