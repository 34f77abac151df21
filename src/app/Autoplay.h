#pragma once

#include "app/AppOptions.h"
#include "app/bot/BattleRecord.h"
#include "app/bot/BoardReader.h"
#include "app/bot/GoodBot.h"
#include "app/bot/KeptObject.h"
#include "app/bot/LobbyShopper.h"
#include "app/bot/NaiveBot.h"
#include "app/bot/SoakDisturbance.h"
#include "app/bot/StageChooser.h"
#include "app/bot/TouchDriver.h"
#include "platform/core/Ref.h"
#include "scenes/ScenePaths.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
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
    // What to do at a battle's result popup. Campaign goes back to the lobby after every
    // battle, to spend and to start the first open stage (the same one after a loss), and
    // stops once every stage is cleared or one stage was lost too often.
    enum class AtResult { Stop, NextOrLobby, Alternate, Campaign };

    using BattleRecord = mk::BattleRecord;

    // Alternate is the soak's way: the bots take turns battle by battle, each battle runs at
    // speed x2, and the game is paused now and then; `seed` decides when.
    Autoplay(AutoplayKind kind, AtResult atResult, uint64_t seed);

    // What it buys in the lobby, in order, instead of its strategy's choice (none: nothing).
    void SetShopOrder(std::span<const Purchase> order) { shopOrder = order; }
    // Game seconds a battle may take; one that reaches no result by then is stalled: written
    // down as such, and given up (or, at Stop, the bot stops there).
    void SetTimeCap(double seconds) { timeCap = seconds; }
    // Campaign: the losses on one stage that end the run.
    void SetMaxLosses(int losses) { maxLosses = losses; }
    // How the lobby picks the stage to play (by default the first open one).
    void SetStageChooser(StageChooser choice) { chooser = choice; }

    void BeforeFrame(Engine& engine);
    // The battles that reached a result popup, in order.
    const std::vector<BattleRecord>& Battles() const { return battles; }
    // True once a battle ended and the bot was told to stop there, or a campaign is over.
    bool Stopped() const { return stopped; }
    // Campaign: every stage of the game cleared.
    bool Cleared() const { return cleared; }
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
    // Writes the battle down; the bot stops there at Stop, or when a campaign is over.
    void RecordResult(Engine& engine, bool won, bool stalled);
    // Campaign: whether the run ends after this battle.
    bool CampaignOver(const DataManager& dm, const BattleRecord& last);
    // The battle has run past the cap: written down, then given up through the pause popup.
    bool Stalled(Engine& engine);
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
    StageChooser chooser;
    SoakDisturbance disturbance;
    bool stopped = false;
    bool cleared = false;
    std::optional<std::span<const Purchase>> shopOrder;
    double timeCap = kDefaultTimeCap;
    int maxLosses = kDefaultMaxLosses;
    // Battles and losses of the run by stage (chapter, stage).
    std::map<std::pair<int, int>, int> attempts;
    std::map<std::pair<int, int>, int> losses;
    bool inBattle = false;
    // The battle's controller: another one means a new battle (a next stage, a retry).
    Ref<GameObject> controllerSeen;
    bool resultSeen = false;
    // The battle stalled and is being given up.
    bool givingUp = false;
    int resultCount = 0;
    std::vector<BattleRecord> battles;
    BattleRecord current;
    double battleStart = 0;
    std::optional<double> lastElixir;
    Ref<DataManager> data;
    KeptObject clearPop{ScenePaths::kClearResultPop};
    KeptObject failPop{ScenePaths::kFailResultPop};
    KeptObject quitPop{ScenePaths::kQuitPop};
    KeptObject pauseButton{ScenePaths::kPauseButton};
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
