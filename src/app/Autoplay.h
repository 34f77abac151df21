#pragma once

#include "app/AppOptions.h"
#include "app/bot/BoardReader.h"
#include "app/bot/GoodBot.h"
#include "app/bot/KeptObject.h"
#include "app/bot/LobbyShopper.h"
#include "app/bot/NaiveBot.h"
#include "app/bot/SoakDisturbance.h"
#include "app/bot/TouchDriver.h"
#include "platform/core/Ref.h"
#include "scenes/ScenePaths.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mk {

class DataManager;
class Engine;
class GameObject;

// A player made of code. It reads the scene to decide (the objects and the state their
// components show, only what a decision needs), and acts only as a finger does: its touch
// driver pushes touches into the engine's input, aimed at the objects as the interface
// cameras show them, so every tap and drag goes through the same routing as a person's.
// Call BeforeFrame before every frame.
//
// In battle the strategy of its kind chooses each move from a snapshot of the board (see
// NaiveBot and GoodBot); in the lobby it spends its coins and pieces in its strategy's order
// (the home's level, boxes, tower upgrades), then taps the first open stage; at the result
// popup it taps on, and writes down what the battle came to.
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
    // Coins that make a lobby visit worth it after a battle: the random box's price.
    static constexpr float kShopCoins = 200;

private:
    const BattleStrategy& Strategy() const;
    void Think(Engine& engine);
    void StartBattle(Engine& engine);
    void PlayBattle(Engine& engine);
    void PlayLobby(Engine& engine);
    bool AtResultPopup(Engine& engine);
    void RecordResult(Engine& engine, bool won);
    // Turns the strategy's move into the finger's drag or tap.
    void Make(Engine& engine, const BattleMove& move, const BoardSnapshot& board);
    void TrackElixir(Engine& engine);
    DataManager* Data(Engine& engine);

    AutoplayKind kind;
    AtResult atResult;
    NaiveBot naive;
    GoodBot good;
    TouchDriver finger;
    BoardReader reader;
    LobbyShopper shopper;
    SoakDisturbance disturbance;
    bool stopped = false;
    bool inBattle = false;
    // The battle's controller: another one means a new battle (a next stage, a retry).
    Ref<GameObject> controllerSeen;
    bool resultSeen = false;
    int resultCount = 0;
    std::vector<BattleRecord> battles;
    BattleRecord current;
    double battleStart = 0;
    std::optional<double> lastElixir;
    Ref<DataManager> data;
    KeptObject clearPop{ScenePaths::kClearResultPop};
    KeptObject failPop{ScenePaths::kFailResultPop};
    KeptObject quitPop{ScenePaths::kQuitPop};
    // The last drag's aim, checked at the next decision: a slot that should now hold a
    // tower, or a tower (by path) that should have gone up from `levelBefore`.
    struct Expected {
        std::string path;
        bool merge = false;
        int levelBefore = 0;
    };
    std::optional<Expected> asked;
    void CheckAsked(Engine& engine);
};

} // namespace mk
