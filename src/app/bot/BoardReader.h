#pragma once

#include "app/bot/BoardSnapshot.h"
#include "app/bot/KeptObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "scenes/ScenePaths.h"

#include <optional>
#include <vector>

namespace mk {

class BaseSlot;
class BaseTower;
class DataManager;
class Engine;
class GameObject;

// Reads a battle's board for a bot: the cells, the road and how many enemies walk each road
// cell, once per battle; the hand, the slots' towers and the home at every decision, from
// their components. The objects it reads are found once per battle and kept.
class BoardReader {
public:
    // A new battle: its board is read afresh at the next snapshot.
    void NewBattle();
    // `data` may be null (no elixir then).
    BoardSnapshot Read(Engine& engine, const DataManager* data);

    // The board's cells, the spawn points (null outside a battle).
    GameObject* Cells(const Engine& engine) { return cells.Get(engine); }
    GameObject* Spawns(const Engine& engine) { return spawns.Get(engine); }
    GameObject* UpgradeButton(const Engine& engine) { return upgradeButton.Get(engine); }

    // A tower's role by its kind; the table below for a tower not seen on a board yet.
    static TowerRole RoleOfTower(const BaseTower& tower);
    static TowerRole RoleOfNumber(int towerNumber);

private:
    // A road cell and how many spawn points' enemies walk over it.
    struct RoadCell {
        Vector2 at;
        int routes = 0;
    };
    // A cell of the board that can hold a tower or the home.
    struct BoardCell {
        Ref<GameObject> object;
        Ref<BaseSlot> slot; // none for a home candidate
        bool home = false;
        int roadCover = 0;
    };
    const std::vector<BoardCell>& Board(const Engine& engine);
    const std::vector<RoadCell>& Roads(const Engine& engine);
    void ReadCards(const Engine& engine, double elixir, BoardSnapshot& out);
    void ReadHome(const Engine& engine, const DataManager* data, BoardSnapshot& out);
    // The role a bot gives `towerNumber`: as seen on a board, else by the table.
    TowerRole RoleOf(int towerNumber) const;

    KeptObject cells{ScenePaths::kBoardCells};
    KeptObject spawns{ScenePaths::kBoardSpawns};
    KeptObject hand{ScenePaths::kHand};
    KeptObject cards[ScenePaths::kHandCards] = {
        KeptObject{ScenePaths::kHandCard[0]}, KeptObject{ScenePaths::kHandCard[1]},
        KeptObject{ScenePaths::kHandCard[2]}, KeptObject{ScenePaths::kHandCard[3]}};
    KeptObject upgradeButton{ScenePaths::kHomeUpgradeButton};
    KeptObject upgradePrice{ScenePaths::kHomeUpgradePrice};
    std::vector<RoadCell> roads;
    bool roadsRead = false;
    std::vector<BoardCell> board;
    bool boardRead = false;
    // Roles of the towers seen on a board, by tower number, kept from battle to battle: what
    // a card turns into.
    std::vector<std::optional<TowerRole>> roleSeen;
};

} // namespace mk
