/*
 * Turns the live battle scene into the BoardSnapshot a strategy decides from. Read takes the hand
 * first, then walks the cells for towers and the home, fills in the roles, sorts the slots and
 * ends with the home's level and upgrade button. The cells and the road counts come from Board,
 * which calls Roads; both build their list on first use and return the same one until NewBattle
 * clears their flags, so NewBattle has to run between battles. Tower roles learned along the way
 * outlive that reset.
 */
#include "app/bot/BoardReader.h"

#include "app/bot/GoodBot.h"
#include "app/bot/TouchDriver.h"
#include "battle/GridCell.h"
#include "data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "towers/BaseSlot.h"
#include "towers/BaseTower.h"
#include "towers/ElixirTower.h"
#include "towers/HealTower.h"
#include "towers/InvenTower.h"
#include "towers/LandmineTower.h"
#include "towers/MatTower.h"
#include "towers/PowerBuffTower.h"
#include "towers/ShieldTower.h"
#include "towers/SpeedBuffTower.h"
#include "towers/TowerManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <string_view>
#include <utility>

namespace mk {

namespace {

template <typename T>
T* Part(GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

// Reads the digits at the very start of the text: "120 x" gives 120. Text that starts with
// anything else, a space included, or a number too big for int leaves the 0.
int NumberIn(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

using Cell = std::pair<int, int>;

// Rounds to the nearest cell, so objects slightly off the grid still share a key: 1.4 cells
// becomes 1 and 1.6 becomes 2. Roads compares road cells, home and spawns by these exact integers.
Cell CellOf(Vector2 p) {
    return {static_cast<int>(std::lround(p.x / kCellSize)),
            static_cast<int>(std::lround(p.y / kCellSize))};
}

bool IsHomeCell(const GameObject& cell) {
    return cell.Name().starts_with(ScenePaths::kHomeCellPrefix);
}

} // namespace

// Clears the flags but not the lists, which Board and Roads empty themselves when they next build.
// roleSeen is left alone, so roles learned earlier still serve the new battle's cards.
void BoardReader::NewBattle() {
    roadsRead = false;
    boardRead = false;
    for (KeptObject* kept : {&cells, &spawns, &hand, &upgradeButton, &upgradePrice})
        kept->Reset();
    for (KeptObject& card : cards)
        card.Reset();
}

// Goes by the component's class. A kind tested for nowhere here counts as Attack, so a new
// non-attacking tower class needs its own test.
TowerRole BoardReader::RoleOfTower(const BaseTower& tower) {
    if (dynamic_cast<const ShieldTower*>(&tower) || dynamic_cast<const LandmineTower*>(&tower))
        return TowerRole::Blocker;
    if (dynamic_cast<const HealTower*>(&tower) || dynamic_cast<const PowerBuffTower*>(&tower) ||
        dynamic_cast<const SpeedBuffTower*>(&tower))
        return TowerRole::Support;
    if (dynamic_cast<const ElixirTower*>(&tower) || dynamic_cast<const MatTower*>(&tower))
        return TowerRole::Producer;
    return TowerRole::Attack;
}

TowerRole BoardReader::RoleOfNumber(int towerNumber) {
    // The card's tower as the player knows it from the collection.
    switch (towerNumber) {
    case 4:
    case 6:
        return TowerRole::Blocker;
    case 7:
    case 8:
    case 9:
        return TowerRole::Support;
    case 10:
    case 11:
        return TowerRole::Producer;
    default:
        return TowerRole::Attack;
    }
}

// The range check matters because Read also passes -1 for a free slot and -2 for a blocked one.
// Both fall through to the table's default, so an empty slot reads as Attack and its role means
// nothing without hasTower.
TowerRole BoardReader::RoleOf(int towerNumber) const {
    if (towerNumber >= 0 && static_cast<size_t>(towerNumber) < roleSeen.size() &&
        roleSeen[towerNumber])
        return *roleSeen[towerNumber];
    return RoleOfNumber(towerNumber);
}

BoardSnapshot BoardReader::Read(Engine& engine, const DataManager* data) {
    BoardSnapshot out;
    // Null data counts as 0 elixir, so a card that costs anything is not ready.
    ReadCards(engine, data ? data->elixir : 0, out);
    Vector2 homeAt{0, 0};
    for (const BoardCell& cell : Board(engine)) {
        GameObject* object = cell.object.Get();
        if (!TouchDriver::Active(object))
            continue;
        // Several cells may carry the home prefix; the one whose home tower is active supplies the
        // position and health. With none active, both health values stay 0 and the slots are
        // sorted around the origin.
        if (cell.home) {
            if (BaseTower* main = Part<BaseTower>(object->FindChild(ScenePaths::kHomeTower));
                main && main->Owner().ActiveInHierarchy()) {
                homeAt = object->Position().XY();
                out.homeHealth = main->towerHP;
                out.homeMaxHealth = main->towerMaxHp;
            }
            continue;
        }
        BaseSlot* state = cell.slot.Get();
        if (state == nullptr)
            continue;
        BoardSnapshot::Slot slot;
        slot.object = object;
        slot.storage = state->isInven;
        slot.at = object->Position().XY();
        slot.roadCover = cell.roadCover;
        if (state->haveTower) {
            for (GameObject* child : object->Children()) {
                if (!child->ActiveInHierarchy() ||
                    !child->Name().starts_with(ScenePaths::kTowerPrefix))
                    continue;
                BaseTower* t = child->GetComponent<BaseTower>();
                slot.tower = child;
                slot.hasTower = true;
                // A tower object without a BaseTower component still gets a number, from the
                // digits after the name's prefix, but its merge level is then 0 and its role is
                // not recorded.
                slot.towerNumber = t ? t->myTowerData.number
                                     : NumberIn(std::string_view(child->Name())
                                                    .substr(ScenePaths::kTowerPrefix.size()));
                slot.mergeLevel = t ? t->mergeLevel : 0;
                slot.home = t && t->isHome;
                if (t && slot.towerNumber >= 0) {
                    // Grows the table to fit the number: 6 with three entries resizes to 7. The
                    // entries in between stay empty, and RoleOf answers for them from the table.
                    if (roleSeen.size() <= static_cast<size_t>(slot.towerNumber))
                        roleSeen.resize(slot.towerNumber + 1);
                    roleSeen[slot.towerNumber] = RoleOfTower(*t);
                }
            }
            if (slot.tower == nullptr)
                slot.towerNumber = -2; // taken by something a bot cannot move
        }
        out.slots.push_back(slot);
    }
    // Roles once every tower on the board has been seen.
    for (BoardSnapshot::Slot& s : out.slots)
        s.role = RoleOf(s.towerNumber);
    // The cards were read before the slots, so their roles wait until here; a tower first met
    // during this same read already decides the role of its card.
    for (BoardSnapshot::Card& c : out.cards)
        c.role = RoleOf(c.tower);
    // A move names its slots by their index after this sort. Slots equally far from the home keep
    // the order of the cells, so equal boards give equal choices.
    std::stable_sort(out.slots.begin(), out.slots.end(),
                     [homeAt](const BoardSnapshot::Slot& a, const BoardSnapshot::Slot& b) {
                         return Distance(a.at, homeAt) < Distance(b.at, homeAt);
                     });
    ReadHome(engine, data, out);
    return out;
}

// Hidden cards are skipped, so an index into out.cards is not a place in the hand; `object` leads
// back to the card itself.
void BoardReader::ReadCards(const Engine& engine, double elixir, BoardSnapshot& out) {
    for (KeptObject& kept : cards) {
        GameObject* o = kept.Get(engine);
        InvenTower* card = Part<InvenTower>(o);
        if (!TouchDriver::Active(o) || card == nullptr)
            continue;
        // A card can be picked up when its cost is covered and it takes touches.
        const Collider2D* box = o->GetComponent<Collider2D>();
        const int cost = card->myTowerData.cost;
        BoardSnapshot::Card entry;
        entry.object = o;
        entry.tower = card->myTowerData.number;
        entry.cost = cost;
        entry.ready = elixir >= cost && box != nullptr && box->Enabled();
        out.cards.push_back(entry);
    }
}

void BoardReader::ReadHome(const Engine& engine, const DataManager* data, BoardSnapshot& out) {
    const TowerManager* manager = Part<TowerManager>(hand.Get(engine));
    out.homeLevel = manager ? manager->baseTowerLevel : 0;
    GameObject* button = upgradeButton.Get(engine);
    const Label* priceText = Part<Label>(upgradePrice.Get(engine));
    const Button* press = Part<Button>(button);
    if (!TouchDriver::Active(button) || !priceText || !press || !data)
        return;
    // The price as the button shows it.
    const int cost = NumberIn(priceText->text);
    // The test for cost > 0 is needed because a label that does not start with a number reads as
    // 0, which any amount of elixir would cover.
    out.homeUpgradeReady = cost > 0 && data->elixir >= cost && press->IsEnabled();
}

const std::vector<BoardReader::BoardCell>& BoardReader::Board(const Engine& engine) {
    if (boardRead)
        return board;
    // Set before the lookup, so a missing cells object leaves an empty board until NewBattle.
    // Inactive cells are listed too, since Read checks activity at each decision.
    boardRead = true;
    board.clear();
    GameObject* all = cells.Get(engine);
    if (all == nullptr)
        return board;
    const std::vector<RoadCell>& road = Roads(engine);
    for (GameObject* cell : all->Children()) {
        BoardCell entry;
        entry.object = cell;
        entry.home = IsHomeCell(*cell);
        if (!entry.home) {
            BaseSlot* slot = cell->GetComponent<BaseSlot>();
            if (slot == nullptr)
                continue;
            entry.slot = slot;
            // Adds the routes of the road cells in reach: one walked from two spawns and one
            // walked from a single spawn give a cover of 3.
            for (const RoadCell& r : road)
                if (Distance(cell->Position().XY(), r.at) <= GoodBot::kAttackReach)
                    entry.roadCover += r.routes;
        }
        board.push_back(entry);
    }
    return board;
}

const std::vector<BoardReader::RoadCell>& BoardReader::Roads(const Engine& engine) {
    if (roadsRead)
        return roads;
    roadsRead = true;
    roads.clear();
    // The road as a grid of cells; the home and the spawn points stand on it too.
    std::map<Cell, size_t> index;
    std::optional<Cell> home;
    if (GameObject* all = cells.Get(engine)) {
        for (GameObject* cell : all->Children()) {
            const bool isHome = IsHomeCell(*cell) && cell->ActiveInHierarchy() &&
                                TouchDriver::Active(cell->FindChild(ScenePaths::kHomeTower));
            if (!cell->Name().starts_with(ScenePaths::kRoadCellPrefix) && !isHome)
                continue;
            index[CellOf(cell->Position().XY())] = roads.size();
            roads.push_back({cell->Position().XY(), 0});
            if (isHome)
                home = CellOf(cell->Position().XY());
        }
    }
    // Without an active home there is nothing to walk to: the road cells are returned with 0
    // routes, and each slot's cover is then 0.
    if (!home)
        return roads;
    // Steps from every road cell to the home, then each spawn's way down them: a cell on
    // the way of two spawn points is passed by twice the enemies.
    std::map<Cell, int> steps;
    std::deque<Cell> open{*home};
    steps[*home] = 0;
    constexpr Cell kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Breadth-first from the home, so the first count a cell gets is its shortest. `steps` doubles
    // as the visited set and holds indexed cells only, joined by their sides, never diagonally.
    while (!open.empty()) {
        Cell at = open.front();
        open.pop_front();
        for (auto [dx, dy] : kSides) {
            Cell next{at.first + dx, at.second + dy};
            if (index.count(next) && !steps.count(next)) {
                steps[next] = steps[at] + 1;
                open.push_back(next);
            }
        }
    }
    if (GameObject* points = spawns.Get(engine)) {
        for (GameObject* spawn : points->Children()) {
            Cell at = CellOf(spawn->Position().XY());
            // A spawn that is inactive or not joined to the home by road adds no route. This check
            // also ensures that the walk below starts on a cell with a step count.
            if (!spawn->ActiveInHierarchy() || !steps.count(at))
                continue;
            // Follows falling step counts, so it must end at the home: a spawn 3 steps away adds a
            // route to four cells, its own and the home's included. Where two neighbours are
            // equally near, the first in kSides order is taken, so one spawn never counts both
            // ways.
            while (true) {
                roads[index[at]].routes += 1;
                if (steps[at] == 0)
                    break;
                for (auto [dx, dy] : kSides) {
                    Cell next{at.first + dx, at.second + dy};
                    if (steps.count(next) && steps[next] == steps[at] - 1) {
                        at = next;
                        break;
                    }
                }
            }
        }
    }
    return roads;
}

} // namespace mk
