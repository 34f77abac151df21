#include "app/Autoplay.h"

#include "battle/EnemyManager.h"
#include "battle/GridCell.h"
#include "data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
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
#include <cstdio>
#include <map>

namespace mk {

namespace {

constexpr int kFinger = 0;
// Frames a drag takes from press to release (past the drag threshold on the way).
constexpr int kDragSteps = 6;
// World units: about the reach of the first attack towers (two and a half cells).
constexpr float kAttackReach = 350;
// World units: a support tower's reach, the eight cells around it.
constexpr float kSupportReach = 200;
// Attack towers on the board for each level of the home the good bot buys.
constexpr int kTowersPerHomeLevel = 4;
// The home's last in-battle level (from 0).
constexpr int kTopHomeLevel = 4;
// Coins that make a lobby visit worth it: the random box's price.
constexpr float kShopCoins = 200;
// Shop moves (a tab, a button, a popup) in one lobby visit at most.
constexpr int kShopMovesPerVisit = 24;
// Seconds of real time for a lobby tap to take effect (a page scroll, a popup opening).
constexpr double kLobbyTapSeconds = 0.6;
// The highest level a tower can merge from.
constexpr int kTopMerge = 8;

// What the bot reads of an object: the state its components show, read straight from
// them, as the scene dump shows it, but only the fields a decision needs.
template <typename T>
T* Part(GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

bool Active(const GameObject* o) {
    return o != nullptr && o->ActiveInHierarchy();
}

// Where a finger must go to touch `o`: the centre of its collider (else its widget, else its
// position) as the topmost interface camera that sees its layer shows it; nothing when no
// camera shows it on the screen.
std::optional<Vector2> ScreenPoint(Engine& engine, const GameObject& o) {
    Vector2 world = o.Position().XY();
    if (const Collider2D* col = o.GetComponent<Collider2D>(); col && col->Enabled()) {
        Rect b = col->WorldBounds();
        world = {(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f};
    } else if (const Widget* w = o.GetComponent<Widget>()) {
        Rect b = w->WorldBounds();
        world = {(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f};
    }
    const auto& cameras = engine.Cameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (!(*it)->uiEvents || !(*it)->IsActiveAndEnabled() || !(*it)->SeesLayer(o.Layer()))
            continue;
        Vector2 screen = engine.ScreenSize();
        Vector2 p = (*it)->WorldToScreen(world, screen);
        if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)
            return std::nullopt;
        return p;
    }
    return std::nullopt;
}

int NumberIn(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

Autoplay::Autoplay(AutoplayKind kind, AtResult atResult, uint64_t seed)
    : kind(kind), atResult(atResult), randomState(seed * 2 + 1) {}

uint32_t Autoplay::NextRandom() {
    // A bot of its own numbers: the game's random numbers stay the game's.
    randomState = randomState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(randomState >> 33);
}

bool Autoplay::Disturb(Engine& engine) {
    if (atResult != AtResult::Alternate)
        return false;
    if (!speedSet) {
        speedSet = true;
        GameObject* speed = engine.Find("/UI/TopBar/SpeedBtn");
        if (Active(speed)) {
            Tap(engine, *speed);
            return true;
        }
    }
    // About one decision in forty pauses the game (the next one resumes it).
    if (NextRandom() % 40 == 0) {
        if (GameObject* pause = engine.Find("/UI/TopBar/PauseBtn"); Active(pause)) {
            Tap(engine, *pause);
            return true;
        }
    }
    return false;
}

void Autoplay::BeforeFrame(Engine& engine) {
    TrackElixir(engine);
    if (!pending.empty()) {
        FrameInput input = std::move(pending.front());
        pending.pop_front();
        input(engine);
        return;
    }
    if (stopped || engine.GetTime().UnscaledTime() < nextThink)
        return;
    nextThink = engine.GetTime().UnscaledTime() + kThinkSeconds;
    Think(engine);
}

DataManager* Autoplay::Data(Engine& engine) {
    if (!data)
        data = Part<DataManager>(engine.Find("/DataManager"));
    return data.Get();
}

void Autoplay::TrackElixir(Engine& engine) {
    DataManager* dm = Data(engine);
    if (!inBattle || dm == nullptr) {
        lastElixir.reset();
        return;
    }
    const double elixir = dm->elixir;
    if (lastElixir) {
        if (elixir > *lastElixir)
            current.elixirEarned += elixir - *lastElixir;
        else
            current.elixirSpent += *lastElixir - elixir;
    }
    lastElixir = elixir;
}

void Autoplay::Tap(Engine& engine, const GameObject& target) {
    std::optional<Vector2> p = ScreenPoint(engine, target);
    if (!p)
        return;
    Vector2 at = *p;
    pending.push_back([at](Engine& e) {
        e.GetInput().PushMouseMove(at);
        e.GetInput().PushTouchDown(kFinger, at);
    });
    pending.push_back([at](Engine& e) { e.GetInput().PushTouchUp(kFinger, at); });
}

void Autoplay::Drag(Engine& engine, const GameObject& from, const GameObject& to) {
    std::optional<Vector2> a = ScreenPoint(engine, from);
    std::optional<Vector2> b = ScreenPoint(engine, to);
    if (!a || !b)
        return;
    Vector2 start = *a;
    Vector2 end = *b;
    pending.push_back([start](Engine& e) { e.GetInput().PushTouchDown(kFinger, start); });
    for (int i = 1; i <= kDragSteps; ++i) {
        Vector2 p = start + (end - start) * (static_cast<float>(i) / kDragSteps);
        pending.push_back([p](Engine& e) { e.GetInput().PushTouchMove(kFinger, p); });
    }
    pending.push_back([end](Engine& e) { e.GetInput().PushTouchUp(kFinger, end); });
}

void Autoplay::Think(Engine& engine) {
    if (GameObject* controller = engine.Find("/GameController")) {
        if (controllerSeen.Get() != controller) {
            controllerSeen = controller;
            inBattle = false;
        }
        if (!inBattle) {
            inBattle = true;
            roadsRead = false;
            boardRead = false;
            speedSet = false;
            if (atResult == AtResult::Alternate && !battles.empty())
                kind = kind == AutoplayKind::Good ? AutoplayKind::Naive : AutoplayKind::Good;
            resultSeen = false;
            current = BattleRecord{};
            battleStart = engine.GetTime().GameTime();
            if (DataManager* dm = Data(engine)) {
                current.chapter = dm->PlayingChapter();
                current.stage = dm->PlayingStage();
            }
        }
        PlayBattle(engine, *controller);
        return;
    }
    inBattle = false;
    PlayLobby(engine);
}

bool Autoplay::AtResultPopup(Engine& engine) {
    GameObject* clear = engine.Find("/UI/Popups/ClearResultPop");
    GameObject* fail = engine.Find("/UI/Popups/FailResultPop");
    const bool won = Active(clear);
    if (!won && !Active(fail))
        return false;
    if (!resultSeen) {
        resultSeen = true;
        current.won = won;
        current.gameSeconds = engine.GetTime().GameTime() - battleStart;
        if (EnemyManager* spawns = Part<EnemyManager>(engine.Find("/Board/Spawns"))) {
            const int count = spawns->waveCnt;
            current.wavesSurvived = won ? count : std::max(0, count - 1);
        }
        if (GameObject* cells = engine.Find("/Board/Cells")) {
            for (GameObject* cell : cells->Children()) {
                if (!cell->Name().starts_with("Home") || !cell->ActiveInHierarchy())
                    continue;
                if (BaseTower* home = Part<BaseTower>(cell->FindChild("Home/MainTower")))
                    current.homeHealth = home->towerHP;
            }
        }
        CheckAsked(engine);
        battles.push_back(current);
        ++resultCount;
        if (atResult == AtResult::Stop) {
            stopped = true;
            return true;
        }
    }
    GameObject* pop = won ? clear : fail;
    const char* button = won ? "NextBtn" : "RetryBtn";
    if (atResult == AtResult::Alternate && resultCount % 2 == 0)
        button = "LobbyBtn";
    // A player with coins to spend goes back to the lobby: it shops, then plays the first
    // open stage, the next one after a win.
    if (atResult == AtResult::NextOrLobby && Data(engine) && Data(engine)->Coin() >= kShopCoins)
        button = "LobbyBtn";
    if (GameObject* b = pop->FindChild(button); Active(b))
        Tap(engine, *b);
    return true;
}

void Autoplay::CheckAsked(Engine& engine) {
    if (!asked)
        return;
    GameObject* o = engine.Find(asked->path);
    if (asked->merge) {
        if (BaseTower* t = Part<BaseTower>(o); t && t->mergeLevel > asked->levelBefore)
            ++current.towersMerged;
    } else if (BaseSlot* slot = Part<BaseSlot>(o); slot && slot->haveTower) {
        ++current.towersPlaced;
    }
    asked.reset();
}

void Autoplay::PlayBattle(Engine& engine, GameObject& controller) {
    (void)controller;
    if (AtResultPopup(engine))
        return;
    CheckAsked(engine);
    // A popup over the board (pause, the home chooser): close it the way a player would.
    if (GameObject* quit = engine.Find("/UI/Popups/QuitPop"); Active(quit)) {
        if (GameObject* resume = quit->FindChild("ResumeBtn"); Active(resume)) {
            Tap(engine, *resume);
            // The popup takes a moment to close; a second tap would open it again.
            nextThink = engine.GetTime().UnscaledTime() + 1;
        }
        return;
    }
    if (Disturb(engine))
        return;

    std::vector<Card> cards;
    const double elixir = Data(engine) ? Data(engine)->elixir : 0;
    for (int i = 1; i <= 4; ++i) {
        GameObject* o = engine.Find("/UI/Hand/Card" + std::to_string(i) + "/Card");
        InvenTower* card = Part<InvenTower>(o);
        if (!Active(o) || card == nullptr)
            continue;
        // A card can be picked up when its cost is covered and it takes touches.
        const Collider2D* box = o->GetComponent<Collider2D>();
        const int cost = card->myTowerData.cost;
        cards.push_back({o, card->myTowerData.number, cost,
                         elixir >= cost && box != nullptr && box->Enabled()});
    }
    std::vector<Slot> slots;
    Vector2 homeAt{0, 0};
    Home home;
    for (const BoardCell& cell : Board(engine)) {
        GameObject* object = cell.object.Get();
        if (!Active(object))
            continue;
        if (cell.home) {
            if (BaseTower* main = Part<BaseTower>(object->FindChild("Home/MainTower"));
                main && main->Owner().ActiveInHierarchy()) {
                homeAt = object->Position().XY();
                home.health = main->towerHP;
                home.maxHealth = main->towerMaxHp;
            }
            continue;
        }
        BaseSlot* state = cell.slot.Get();
        if (state == nullptr)
            continue;
        Slot slot;
        slot.object = object;
        slot.storage = state->isInven;
        slot.at = object->Position().XY();
        slot.roadCover = cell.roadCover;
        if (state->haveTower) {
            for (GameObject* child : object->Children()) {
                if (!child->ActiveInHierarchy() || !child->Name().starts_with("Tower_"))
                    continue;
                BaseTower* t = child->GetComponent<BaseTower>();
                slot.tower = child;
                slot.towerNumber = t ? t->myTowerData.number : NumberIn(child->Name().substr(6));
                slot.mergeLevel = t ? t->mergeLevel : 0;
                slot.home = t && t->isHome;
                if (t && slot.towerNumber >= 0) {
                    if (roleSeen.size() <= static_cast<size_t>(slot.towerNumber))
                        roleSeen.resize(slot.towerNumber + 1);
                    roleSeen[slot.towerNumber] = RoleOfTower(*t);
                }
            }
            if (slot.tower == nullptr)
                slot.towerNumber = -2; // taken by something the bot cannot move
        }
        slots.push_back(slot);
    }
    // Nearest the home first: every enemy walks there, so towers there see them all.
    std::stable_sort(slots.begin(), slots.end(), [homeAt](const Slot& a, const Slot& b) {
        return Distance(a.at, homeAt) < Distance(b.at, homeAt);
    });

    if (kind == AutoplayKind::Good) {
        PlayGood(engine, cards, slots, home);
        return;
    }
    PlaceCard(engine, cards, slots);
}

const std::vector<Autoplay::BoardCell>& Autoplay::Board(Engine& engine) {
    if (boardRead)
        return board;
    boardRead = true;
    board.clear();
    GameObject* cells = engine.Find("/Board/Cells");
    if (cells == nullptr)
        return board;
    const std::vector<RoadCell>& road = Roads(engine);
    for (GameObject* cell : cells->Children()) {
        BoardCell entry;
        entry.object = cell;
        entry.home = cell->Name().starts_with("Home");
        if (!entry.home) {
            BaseSlot* slot = cell->GetComponent<BaseSlot>();
            if (slot == nullptr)
                continue;
            entry.slot = slot;
            for (const RoadCell& r : road)
                if (Distance(cell->Position().XY(), r.at) <= kAttackReach)
                    entry.roadCover += r.routes;
        }
        board.push_back(entry);
    }
    return board;
}

const std::vector<Autoplay::RoadCell>& Autoplay::Roads(Engine& engine) {
    if (roadsRead)
        return roads;
    roadsRead = true;
    roads.clear();
    // The road as a grid of cells; the home and the spawn points stand on it too.
    auto cellOf = [](Vector2 p) {
        return std::pair<int, int>{static_cast<int>(std::lround(p.x / kCellSize)),
                                   static_cast<int>(std::lround(p.y / kCellSize))};
    };
    std::map<std::pair<int, int>, size_t> index;
    std::optional<std::pair<int, int>> home;
    if (GameObject* cells = engine.Find("/Board/Cells")) {
        for (GameObject* cell : cells->Children()) {
            const bool isHome = cell->Name().starts_with("Home") && cell->ActiveInHierarchy() &&
                                Active(cell->FindChild("Home/MainTower"));
            if (!cell->Name().starts_with("Road") && !isHome)
                continue;
            index[cellOf(cell->Position().XY())] = roads.size();
            roads.push_back({cell->Position().XY(), 0});
            if (isHome)
                home = cellOf(cell->Position().XY());
        }
    }
    if (!home)
        return roads;
    // Steps from every road cell to the home, then each spawn's way down them: a cell on
    // the way of two spawn points is passed by twice the enemies.
    std::map<std::pair<int, int>, int> steps;
    std::deque<std::pair<int, int>> open{*home};
    steps[*home] = 0;
    constexpr std::pair<int, int> kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty()) {
        auto at = open.front();
        open.pop_front();
        for (auto [dx, dy] : kSides) {
            std::pair<int, int> next{at.first + dx, at.second + dy};
            if (index.count(next) && !steps.count(next)) {
                steps[next] = steps[at] + 1;
                open.push_back(next);
            }
        }
    }
    if (GameObject* spawns = engine.Find("/Board/Spawns")) {
        for (GameObject* spawn : spawns->Children()) {
            auto at = cellOf(spawn->Position().XY());
            if (!spawn->ActiveInHierarchy() || !steps.count(at))
                continue;
            while (true) {
                roads[index[at]].routes += 1;
                if (steps[at] == 0)
                    break;
                for (auto [dx, dy] : kSides) {
                    std::pair<int, int> next{at.first + dx, at.second + dy};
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

Autoplay::Role Autoplay::RoleOfTower(const BaseTower& tower) {
    if (dynamic_cast<const ShieldTower*>(&tower) || dynamic_cast<const LandmineTower*>(&tower))
        return Role::Blocker;
    if (dynamic_cast<const HealTower*>(&tower) || dynamic_cast<const PowerBuffTower*>(&tower) ||
        dynamic_cast<const SpeedBuffTower*>(&tower))
        return Role::Support;
    if (dynamic_cast<const ElixirTower*>(&tower) || dynamic_cast<const MatTower*>(&tower))
        return Role::Producer;
    return Role::Attack;
}

Autoplay::Role Autoplay::RoleOf(int towerNumber) const {
    if (towerNumber >= 0 && static_cast<size_t>(towerNumber) < roleSeen.size() &&
        roleSeen[towerNumber])
        return *roleSeen[towerNumber];
    // Not seen on the board yet: the card's tower as the player knows it from the collection.
    switch (towerNumber) {
    case 4:
    case 6:
        return Role::Blocker;
    case 7:
    case 8:
    case 9:
        return Role::Support;
    case 10:
    case 11:
        return Role::Producer;
    default:
        return Role::Attack;
    }
}

int Autoplay::HomeLevel(Engine& engine) {
    TowerManager* hand = Part<TowerManager>(engine.Find("/UI/Hand"));
    return hand ? hand->baseTowerLevel : 0;
}

void Autoplay::PlayGood(Engine& engine, const std::vector<Card>& cards, std::vector<Slot>& slots,
                        const Home& home) {
    // A hurt home is healed by its upgrade (+50 health): worth more than any tower then.
    if (home.maxHealth > 0 && home.health < home.maxHealth * 0.5 && Upgrade(engine))
        return;
    int attackers = 0;
    for (const Slot& s : slots)
        if (!s.storage && s.tower && RoleOf(s.towerNumber) == Role::Attack)
            ++attackers;
    // Enough attack towers stand for the home's next level: the bot saves for it. A level
    // brings more elixir every second and raises every tower placed after it, so it pays
    // back over the rest of the battle; four more towers come first each time.
    const int level = HomeLevel(engine);
    if (level < kTopHomeLevel && attackers >= kTowersPerHomeLevel * (level + 1)) {
        Upgrade(engine);
        return;
    }
    if (PlaceGood(engine, cards, slots))
        return;
    const bool boardFull = std::none_of(slots.begin(), slots.end(), [](const Slot& s) {
        return !s.storage && s.towerNumber == -1;
    });
    if (boardFull) {
        const bool attackReady = std::any_of(cards.begin(), cards.end(), [this](const Card& c) {
            return c.ready && RoleOf(c.tower) == Role::Attack;
        });
        if (MergeTowers(engine, slots) || MergeCard(engine, cards, slots, level) || Upgrade(engine))
            return;
        if (attackReady)
            MakeRoom(engine, slots);
    }
}

bool Autoplay::PlaceGood(Engine& engine, const std::vector<Card>& cards, std::vector<Slot>& slots) {
    auto free = [](const Slot& s) { return !s.storage && s.towerNumber == -1; };
    auto attackNear = [&](const Slot& at) {
        int n = 0;
        for (const Slot& other : slots)
            if (other.tower && !other.storage && RoleOf(other.towerNumber) == Role::Attack &&
                Distance(other.at, at.at) < kSupportReach)
                ++n;
        return n;
    };
    auto attackCover = [&](const Slot& at) {
        int n = 0;
        for (const Slot& other : slots)
            if (other.tower && !other.storage && RoleOf(other.towerNumber) == Role::Attack &&
                Distance(other.at, at.at) <= kAttackReach)
                ++n;
        return n;
    };
    // Attack cards first: they are what stops the waves.
    std::vector<const Card*> order;
    for (const Card& card : cards)
        if (card.ready)
            order.push_back(&card);
    std::stable_sort(order.begin(), order.end(), [this](const Card* a, const Card* b) {
        return (RoleOf(a->tower) == Role::Attack) > (RoleOf(b->tower) == Role::Attack);
    });
    for (const Card* card : order) {
        const Role role = RoleOf(card->tower);
        Slot* best = nullptr;
        for (Slot& s : slots) {
            if (!free(s))
                continue;
            if (best == nullptr) {
                best = &s;
                continue;
            }
            switch (role) {
            case Role::Support: {
                const int a = attackNear(s);
                const int b = attackNear(*best);
                if (a > b || (a == b && s.roadCover > best->roadCover))
                    best = &s;
                break;
            }
            case Role::Blocker: {
                // Enemies stop at a blocker: best where most attack towers reach it.
                const int a = attackCover(s);
                const int b = attackCover(*best);
                if (s.roadCover > 0 &&
                    (best->roadCover == 0 || a > b || (a == b && s.roadCover > best->roadCover)))
                    best = &s;
                break;
            }
            case Role::Producer:
                // Needs no road: the slot the towers need least.
                if (s.roadCover < best->roadCover)
                    best = &s;
                break;
            default:
                if (s.roadCover > best->roadCover)
                    best = &s;
                break;
            }
        }
        if (best == nullptr)
            return false;
        // A support tower beside no attack tower buffs nothing: wait for one, unless the hand
        // holds nothing else to play.
        if (role == Role::Support && attackNear(*best) == 0 && order.size() > 1)
            continue;
        Drag(engine, *card->object, *best->object);
        asked = Expected{best->object->Path(), false, 0};
        best->towerNumber = card->tower;
        return true;
    }
    return false;
}

bool Autoplay::MergeTowers(Engine& engine, const std::vector<Slot>& slots) {
    // Two equal towers of one level become one a level up and free a slot: the one on the
    // weaker slot (or in storage) moves onto the one on the better slot. Lowest levels first.
    const Slot* bestFrom = nullptr;
    const Slot* bestTo = nullptr;
    for (const Slot& to : slots) {
        if (!to.tower || to.storage || to.home || to.mergeLevel >= kTopMerge)
            continue;
        for (const Slot& from : slots) {
            if (&from == &to || !from.tower || from.towerNumber != to.towerNumber ||
                from.mergeLevel != to.mergeLevel)
                continue;
            if (!from.storage && from.roadCover > to.roadCover)
                continue;
            if (!from.storage && from.roadCover == to.roadCover && &from < &to)
                continue;
            if (bestTo == nullptr || to.mergeLevel < bestTo->mergeLevel) {
                bestFrom = &from;
                bestTo = &to;
            }
        }
    }
    if (bestTo == nullptr)
        return false;
    Drag(engine, *bestFrom->tower, *bestTo->tower);
    asked = Expected{bestTo->tower->Path(), true, bestTo->mergeLevel};
    return true;
}

bool Autoplay::MergeCard(Engine& engine, const std::vector<Card>& cards,
                         const std::vector<Slot>& slots, int level) {
    // No room left: a card raises an equal tower at the base level, the best-placed first.
    const Slot* bestTo = nullptr;
    const Card* bestCard = nullptr;
    for (const Card& card : cards) {
        if (!card.ready)
            continue;
        for (const Slot& s : slots) {
            if (s.tower && !s.storage && s.towerNumber == card.tower && s.mergeLevel == level &&
                (bestTo == nullptr || s.roadCover > bestTo->roadCover)) {
                bestTo = &s;
                bestCard = &card;
            }
        }
    }
    if (bestTo == nullptr)
        return false;
    Drag(engine, *bestCard->object, *bestTo->tower);
    asked = Expected{bestTo->tower->Path(), true, bestTo->mergeLevel};
    return true;
}

bool Autoplay::PlaceCard(Engine& engine, const std::vector<Card>& cards, std::vector<Slot>& slots) {
    auto free = [](const Slot& s) { return !s.storage && s.towerNumber == -1; };
    for (const Card& card : cards) {
        if (!card.ready)
            continue;
        auto slot = std::find_if(slots.begin(), slots.end(), free);
        if (slot == slots.end())
            return false;
        Drag(engine, *card.object, *slot->object);
        asked = Expected{slot->object->Path(), false, 0};
        slot->towerNumber = card.tower;
        return true;
    }
    return false;
}

bool Autoplay::MakeRoom(Engine& engine, const std::vector<Slot>& slots) {
    // The board is full: a blocker, else a base-level tower on the weakest slot, goes into
    // storage to make way for the card in hand. Storage towers still merge later.
    auto storage = std::find_if(slots.begin(), slots.end(),
                                [](const Slot& s) { return s.storage && s.towerNumber == -1; });
    if (storage == slots.end())
        return false;
    const Slot* moved = nullptr;
    auto worse = [this](const Slot& a, const Slot& b) {
        const bool blockA = RoleOf(a.towerNumber) == Role::Blocker;
        const bool blockB = RoleOf(b.towerNumber) == Role::Blocker;
        if (blockA != blockB)
            return blockA;
        return a.roadCover < b.roadCover;
    };
    for (const Slot& s : slots)
        if (!s.storage && s.tower && s.mergeLevel == 0 && (!moved || worse(s, *moved)))
            moved = &s;
    if (!moved)
        return false;
    Drag(engine, *moved->tower, *storage->object);
    return true;
}

bool Autoplay::Upgrade(Engine& engine) {
    GameObject* button = engine.Find("/UI/HomeUpgrade/HomeUpgrade/UpgradeBtn");
    GameObject* price = engine.Find("/UI/HomeUpgrade/HomeUpgrade/UpgradeBtn/Price");
    const Label* priceText = Part<Label>(price);
    const Button* press = Part<Button>(button);
    if (!Active(button) || !priceText || !press || !Data(engine))
        return false;
    // The price as the button shows it.
    const int cost = NumberIn(priceText->text);
    if (cost <= 0 || Data(engine)->elixir < cost || !press->IsEnabled())
        return false;
    Tap(engine, *button);
    return true;
}

void Autoplay::PlayLobby(Engine& engine) {
    DataManager* dm = Data(engine);
    if (!dm)
        return;
    if (LobbyPopup(engine))
        return;
    if (GameObject* loading = engine.Find("/UI/Popups/LoadingPop"); Active(loading))
        return;
    // Coins first, the way a player spends what the last battles brought; a few moves at
    // most per visit, so a tap that does not take never keeps the bot from the next stage.
    if (shopMoves < kShopMovesPerVisit && Shop(engine, *dm)) {
        ++shopMoves;
        nextThink = engine.GetTime().UnscaledTime() + kLobbyTapSeconds;
        return;
    }
    GameObject* panel = engine.Find("/UI/CenterScroll/Pages/StagePage/ChapterPanel");
    if (!Active(panel))
        return;
    const int chapter = dm->selectChapter;
    auto states = dm->clearStageDic.find(chapter);
    if (states == dm->clearStageDic.end())
        return;
    // The first open stage of the shown chapter, else its last cleared one.
    int chosen = -1;
    for (size_t s = 0; s < states->second.size(); ++s) {
        const int look = states->second[s];
        if (look == 1) {
            chosen = static_cast<int>(s);
            break;
        }
        if (look == 2)
            chosen = static_cast<int>(s);
    }
    if (chosen < 0)
        return;
    GameObject* button = panel->FindChild("Chapter" + std::to_string(chapter + 1) + "/Stage" +
                                          std::to_string(chosen + 1));
    if (!Active(button))
        return;
    if (!OnScreen(engine, *button)) {
        TapPath(engine, "/UI/Tabs/BattleTab");
        nextThink = engine.GetTime().UnscaledTime() + kLobbyTapSeconds;
        return;
    }
    Tap(engine, *button);
    shopMoves = 0;
    // The lobby waits before the battle loads; one tap is enough.
    nextThink = engine.GetTime().UnscaledTime() + 3;
}

bool Autoplay::LobbyPopup(Engine& engine) {
    // A box opened: its tower is noted by the lobby; close it.
    if (GameObject* box = engine.Find("/UI/Popups/RandomBoxPop"); Active(box)) {
        TapPath(engine, "/UI/Popups/RandomBoxPop/Panel/CloseBtn");
        nextThink = engine.GetTime().UnscaledTime() + kLobbyTapSeconds;
        return true;
    }
    // A tower's detail: upgrade it when its pieces allow, then close it.
    if (GameObject* detail = engine.Find("/UI/Popups/TowerStatePop"); Active(detail)) {
        GameObject* upgrade = engine.Find("/UI/Popups/TowerStatePop/Panel/UpgradeBtn");
        const Button* press = Part<Button>(upgrade);
        if (Active(upgrade) && press && press->IsEnabled())
            Tap(engine, *upgrade);
        else
            TapPath(engine, "/UI/Popups/TowerStatePop/Panel/CloseBtn");
        nextThink = engine.GetTime().UnscaledTime() + kLobbyTapSeconds;
        return true;
    }
    for (const char* other : {"/UI/Popups/OptionPop", "/UI/Popups/ChapterPop"}) {
        if (GameObject* pop = engine.Find(other); Active(pop)) {
            if (GameObject* close = pop->FindChild("Panel/CloseBtn"); Active(close))
                Tap(engine, *close);
            nextThink = engine.GetTime().UnscaledTime() + kLobbyTapSeconds;
            return true;
        }
    }
    return false;
}

bool Autoplay::Shop(Engine& engine, DataManager& dm) {
    // The good bot raises the home before it buys boxes (a home level is worth more in every
    // battle); the naive bot buys boxes first.
    if (kind == AutoplayKind::Good && ShopHome(engine))
        return true;
    if (ShopTowers(engine, dm))
        return true;
    if (ShopBox(engine))
        return true;
    return kind != AutoplayKind::Good && ShopHome(engine);
}

bool Autoplay::ShopHome(Engine& engine) {
    return PressOnPage(engine,
                       "/UI/CenterScroll/Pages/DeckPage/TowerScroll/Content/HomePanel/UpgradeBtn",
                       "/UI/Tabs/DeckTab");
}

bool Autoplay::ShopBox(Engine& engine) {
    return PressOnPage(engine, "/UI/CenterScroll/Pages/ShopPage/BoxPanel/RandomBoxBtn",
                       "/UI/Tabs/ShopTab");
}

bool Autoplay::ShopTowers(Engine& engine, DataManager& dm) {
    // A tower whose pieces pay its next level: its card opens the detail with the upgrade.
    GameObject* content = engine.Find("/UI/CenterScroll/Pages/DeckPage/TowerScroll/Content");
    if (content == nullptr)
        return false;
    for (size_t n = 0; n < dm.towerCountList.size(); ++n) {
        const int tower = static_cast<int>(n);
        if (dm.IsTowerMaxLevel(tower) || dm.ReturnNeedTowerCount(tower) <= 0 ||
            dm.towerCountList[n] < dm.ReturnNeedTowerCount(tower))
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "Card_%02d", tower);
        GameObject* card = nullptr;
        for (GameObject* holder : content->Children()) {
            if (holder->Name() == name)
                card = holder;
            else if (GameObject* inside = holder->FindChild(name))
                card = inside;
            if (card)
                break;
        }
        if (!Active(card))
            continue;
        if (!OnScreen(engine, *card))
            TapPath(engine, "/UI/Tabs/DeckTab");
        else
            Tap(engine, *card);
        return true;
    }
    return false;
}

bool Autoplay::PressOnPage(Engine& engine, std::string_view button, std::string_view tab) {
    GameObject* o = engine.Find(button);
    const Button* press = Part<Button>(o);
    if (!Active(o) || press == nullptr || !press->IsEnabled())
        return false;
    if (!OnScreen(engine, *o))
        TapPath(engine, tab);
    else
        Tap(engine, *o);
    return true;
}

bool Autoplay::OnScreen(Engine& engine, const GameObject& o) const {
    return ScreenPoint(engine, o).has_value();
}

void Autoplay::TapPath(Engine& engine, std::string_view path) {
    if (GameObject* o = engine.Find(path); Active(o))
        Tap(engine, *o);
}

} // namespace mk
