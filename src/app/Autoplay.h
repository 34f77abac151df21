#pragma once

#include "app/AppOptions.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class BaseSlot;
class BaseTower;
class DataManager;
class Engine;
class GameObject;

// A player made of code. It reads the scene to decide (the objects and the state their
// components show, only what a decision needs), and acts only as a finger does: it pushes
// touches into the engine's input, aimed at the objects as the interface cameras show them,
// so every tap and drag goes through the same routing as a person's. Call BeforeFrame
// before every frame.
//
// The naive bot only drags affordable cards onto free board slots, nearest the home first.
// The good bot puts attack towers where they see most of the enemies' way, blockers where
// most attack towers reach, support towers beside attack towers; it saves for the home's
// next level once enough attack towers stand, and merges towers or moves one into storage
// when the board is full.
// In the lobby either bot spends its coins and pieces (the home's level, boxes, tower
// upgrades), then taps the first open stage; at the result popup it taps on.
class Autoplay {
public:
    // What to do at a battle's result popup.
    enum class AtResult { Stop, NextOrLobby, Alternate };

    // What one battle came to, from the scene and the bot's own counts.
    struct BattleRecord {
        int chapter = 0; // from 0
        int stage = 0;   // from 0
        bool won = false;
        int wavesSurvived = 0;
        double homeHealth = 0;
        double elixirEarned = 0;
        double elixirSpent = 0;
        int towersPlaced = 0;
        int towersMerged = 0;
        double gameSeconds = 0;
    };

    // Alternate is the soak's way: the bots take turns battle by battle, each battle runs at
    // speed x2, and the game is paused now and then; `seed` decides when.
    Autoplay(AutoplayKind kind, AtResult atResult, uint64_t seed);

    void BeforeFrame(Engine& engine);
    // The battles that reached a result popup, in order.
    const std::vector<BattleRecord>& Battles() const { return battles; }
    // True once a battle ended and the bot was told to stop there.
    bool Stopped() const { return stopped; }
    AutoplayKind Kind() const { return kind; }

    // Seconds of real (unscaled) time between two decisions.
    static constexpr double kThinkSeconds = 0.2;

private:
    using FrameInput = std::function<void(Engine&)>;
    // What a tower is for, as the good bot plays it.
    enum class Role { Attack, Blocker, Support, Producer };
    struct Slot {
        GameObject* object = nullptr;
        bool storage = false;
        GameObject* tower = nullptr;
        int towerNumber = -1;
        int mergeLevel = 0;
        bool home = false;
        Vector2 at;
        // Road cells within an attack tower's reach of the slot: how many enemy steps a tower
        // there sees.
        int roadCover = 0;
    };
    struct Card {
        GameObject* object = nullptr;
        int tower = -1;
        int cost = 0;
        bool ready = false;
    };
    struct Home {
        double health = 0;
        double maxHealth = 0;
    };

    void Think(Engine& engine);
    void PlayBattle(Engine& engine, GameObject& controller);
    void PlayLobby(Engine& engine);
    // The lobby's popups: a box's tower, a tower's detail (upgraded when it can be).
    bool LobbyPopup(Engine& engine);
    // One move towards spending coins and pieces; false when nothing is left to buy.
    bool Shop(Engine& engine, DataManager& dm);
    bool ShopHome(Engine& engine);
    bool ShopBox(Engine& engine);
    bool ShopTowers(Engine& engine, DataManager& dm);
    // Taps `button` when it is enabled: at once when on screen, else first `tab`, the page's
    // tab. False when the button is not enabled.
    bool PressOnPage(Engine& engine, std::string_view button, std::string_view tab);
    bool OnScreen(Engine& engine, const GameObject& o) const;
    void TapPath(Engine& engine, std::string_view path);
    bool AtResultPopup(Engine& engine);
    void Tap(Engine& engine, const GameObject& target);
    void Drag(Engine& engine, const GameObject& from, const GameObject& to);
    void TrackElixir(Engine& engine);
    // The naive bot's only move: the first ready card onto the free slot nearest the home.
    bool PlaceCard(Engine& engine, const std::vector<Card>& cards, std::vector<Slot>& slots);
    bool MakeRoom(Engine& engine, const std::vector<Slot>& slots);
    bool Upgrade(Engine& engine);
    // The good bot's turn: towers on the road first, merges and the home once the board is
    // full or the towers stand.
    void PlayGood(Engine& engine, const std::vector<Card>& cards, std::vector<Slot>& slots,
                  const Home& home);
    bool PlaceGood(Engine& engine, const std::vector<Card>& cards, std::vector<Slot>& slots);
    bool MergeTowers(Engine& engine, const std::vector<Slot>& slots);
    // A card merges only into a tower at the battle's base level (`level`).
    bool MergeCard(Engine& engine, const std::vector<Card>& cards, const std::vector<Slot>& slots,
                   int level);
    Role RoleOf(int towerNumber) const;
    static Role RoleOfTower(const BaseTower& tower);
    int HomeLevel(Engine& engine);
    // A road cell and how many spawn points' enemies walk over it.
    struct RoadCell {
        Vector2 at;
        int routes = 0;
    };
    // A cell of the board that can hold a tower or the home, read once per battle.
    struct BoardCell {
        Ref<GameObject> object;
        Ref<BaseSlot> slot; // none for a home candidate
        bool home = false;
        int roadCover = 0;
    };
    const std::vector<BoardCell>& Board(Engine& engine);
    DataManager* Data(Engine& engine);
    // The road cells of the battle's board, read once per battle.
    const std::vector<RoadCell>& Roads(Engine& engine);

    // The soak's pauses and speed changes.
    bool Disturb(Engine& engine);
    uint32_t NextRandom();

    AutoplayKind kind;
    AtResult atResult;
    uint64_t randomState;
    bool speedSet = false;
    std::deque<FrameInput> pending;
    double nextThink = 0;
    bool stopped = false;
    bool inBattle = false;
    // The battle's controller: another one means a new battle (a next stage, a retry).
    Ref<GameObject> controllerSeen;
    bool resultSeen = false;
    int shopMoves = 0;
    int resultCount = 0;
    std::vector<BattleRecord> battles;
    BattleRecord current;
    double battleStart = 0;
    std::optional<double> lastElixir;
    // The last drag's aim, checked at the next decision: a slot that should now hold a
    // tower, or a tower (by path) that should have gone up from `levelBefore`.
    struct Expected {
        std::string path;
        bool merge = false;
        int levelBefore = 0;
    };
    std::optional<Expected> asked;
    void CheckAsked(Engine& engine);
    std::vector<RoadCell> roads;
    bool roadsRead = false;
    std::vector<BoardCell> board;
    bool boardRead = false;
    Ref<DataManager> data;
    // Roles of the towers seen on the board, by tower number: what a card turns into.
    std::vector<std::optional<Role>> roleSeen;
};

} // namespace mk
