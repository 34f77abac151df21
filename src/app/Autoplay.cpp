/*
 * Plays the game one frame at a time: BeforeFrame follows the elixir, lets the touch driver carry
 * on, and takes a new decision once the finger is done and the wait is over. Think sends that
 * decision to the lobby or the battle, depending on whether a GameController exists. A battle runs
 * from StartBattle, which clears the per-battle state, to RecordResult, which files `current` in
 * `battles` and decides whether the bot stops. A drag leaves its expected outcome in `asked`, and
 * a later decision compares it with the scene before counting it.
 */
#include "app/Autoplay.h"

#include "battle/EnemyManager.h"
#include "battle/GameController.h"
#include "data/DataManager.h"
#include "data/GameEnums.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "towers/BaseSlot.h"
#include "towers/BaseTower.h"

#include <algorithm>
#include <string_view>

namespace mk {

namespace {

// Null passes through, so a failed lookup can be chained straight into a component test.
template <typename T>
T* Part(GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

} // namespace

Autoplay::Autoplay(AutoplayKind kind, AtResult atResult, uint64_t seed)
    : kind(kind), atResult(atResult), disturbance(seed) {}

// Follows the current `kind`, which StartBattle may flip between battles, so the result should not
// be kept across them.
const BattleStrategy& Autoplay::Strategy() const {
    if (kind == AutoplayKind::Good)
        return good;
    return naive;
}

void Autoplay::BeforeFrame(Engine& engine) {
    // Comes before the early returns, so elixir that changes during a drag or a wait is still
    // counted.
    TrackElixir(engine);
    if (finger.Step(engine))
        return;
    const double now = engine.GetTime().UnscaledTime();
    if (stopped || !finger.ThinkDue(now))
        return;
    // The default wait is set before Think because some branches in there ask for a longer one (1
    // second after a pause tap, 3 after starting a stage).
    finger.ThinkIn(now, kThinkSeconds);
    Think(engine);
}

DataManager* Autoplay::Data(Engine& engine) {
    if (!data)
        data = Part<DataManager>(engine.Find(ScenePaths::kDataManager));
    return data.Get();
}

// Adds up the differences between frames. A gain and a cost within one frame net out: 5.0 falling
// to 3.1 counts as 1.9 spent, even if 2 was paid and 0.1 came in.
void Autoplay::TrackElixir(Engine& engine) {
    DataManager* dm = Data(engine);
    if (!inBattle || dm == nullptr) {
        // Without this, the first frame of the next battle would count the jump from an old
        // reading as earned or spent.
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

void Autoplay::Think(Engine& engine) {
    GameObject* controller =
        GameController::instance ? &GameController::instance->Owner() : nullptr;
    if (controller == nullptr) {
        inBattle = false;
        PlayLobby(engine);
        return;
    }
    // A retry or next stage can bring a new controller without the lobby being seen in between, so
    // a changed object also starts a new battle.
    if (controllerSeen.Get() != controller) {
        controllerSeen = controller;
        inBattle = false;
    }
    if (!inBattle)
        StartBattle(engine);
    PlayBattle(engine);
}

void Autoplay::StartBattle(Engine& engine) {
    inBattle = true;
    reader.NewBattle();
    disturbance.NewBattle();
    // The popups and the pause button are looked up afresh for the new battle.
    for (KeptObject* kept : {&clearPop, &failPop, &quitPop, &pauseButton})
        kept->Reset();
    // The first battle keeps the kind given to the constructor; after that the bots swap: Good,
    // Naive, Good and so on.
    if (atResult == AtResult::Alternate && !battles.empty())
        kind = kind == AutoplayKind::Good ? AutoplayKind::Naive : AutoplayKind::Good;
    resultSeen = false;
    givingUp = false;
    current = BattleRecord{};
    battleStart = engine.GetTime().GameTime();
    if (DataManager* dm = Data(engine)) {
        current.chapter = dm->PlayingChapter();
        current.stage = dm->PlayingStage();
        current.coinsBefore = dm->Coin();
    }
    // A missing map entry starts at 0, so the first try at a stage is attempt 1.
    current.attempt = ++attempts[{current.chapter, current.stage}];
}

// Returns true for as long as a result popup is up, which keeps PlayBattle from making moves under
// it. The tap is repeated at later decisions until the popup goes.
bool Autoplay::AtResultPopup(Engine& engine) {
    GameObject* clear = clearPop.Get(engine);
    GameObject* fail = failPop.Get(engine);
    const bool won = TouchDriver::Active(clear);
    if (!won && !TouchDriver::Active(fail))
        return false;
    // The popup stays up over several decisions, but the battle is written down once. Stalled sets
    // the flag too, so a popup that follows giving up adds no second record.
    if (!resultSeen) {
        resultSeen = true;
        RecordResult(engine, won, false);
        if (stopped)
            return true;
    }
    GameObject* pop = won ? clear : fail;
    std::string_view button = won ? ScenePaths::kNextButton : ScenePaths::kRetryButton;
    // RecordResult has already raised `resultCount`, so under Alternate the first result goes on
    // to the next stage or a retry, the second to the lobby.
    if ((atResult == AtResult::Alternate && resultCount % 2 == 0) || atResult == AtResult::Campaign)
        button = ScenePaths::kLobbyButton;
    // A player with coins to spend goes back to the lobby: it shops, then plays the first
    // open stage, the next one after a win.
    if (atResult == AtResult::NextOrLobby && Data(engine) && Data(engine)->Coin() >= kShopCoins)
        button = ScenePaths::kLobbyButton;
    if (GameObject* b = pop->FindChild(button); TouchDriver::Active(b))
        finger.Tap(engine, *b);
    return true;
}

void Autoplay::RecordResult(Engine& engine, bool won, bool stalled) {
    current.won = won;
    current.stalled = stalled;
    current.gameSeconds = engine.GetTime().GameTime() - battleStart;
    if (EnemyManager* spawns = Part<EnemyManager>(reader.Spawns(engine))) {
        const int count = spawns->waveCnt;
        // The wave in which a battle was lost does not count as survived: a loss at wave 5 gives
        // 4, and a loss before any wave gives 0.
        current.wavesSurvived = won ? count : std::max(0, count - 1);
    }
    if (GameObject* cells = reader.Cells(engine)) {
        for (GameObject* cell : cells->Children()) {
            if (!cell->Name().starts_with(ScenePaths::kHomeCellPrefix) ||
                !cell->ActiveInHierarchy())
                continue;
            if (BaseTower* home = Part<BaseTower>(cell->FindChild(ScenePaths::kHomeTower)))
                current.homeHealth = home->towerHP;
        }
    }
    if (const DataManager* dm = Data(engine)) {
        current.coinsAfter = dm->Coin();
        current.homeLevel = dm->BaseTowerLevel();
        // Sums the levels above 1: towers at levels 1, 3 and 4 give 0 + 2 + 3 = 5.
        current.towerLevels = 0;
        for (int level : dm->towerLevelList)
            current.towerLevels += std::max(0, level - 1);
        if (auto deck = dm->deckTowerNumDic.find(dm->DeckNum());
            deck != dm->deckTowerNumDic.end() && !deck->second.empty()) {
            double sum = 0;
            for (int tower : deck->second)
                if (tower >= 0 && static_cast<size_t>(tower) < dm->towerLevelList.size())
                    sum += dm->towerLevelList[tower];
            current.deckLevel = sum / static_cast<double>(deck->second.size());
        }
    }
    // Settles the last drag before `current` is copied into `battles`; later it would be missing
    // from the record.
    CheckAsked(engine);
    chooser.Record(current.chapter, current.stage, won);
    battles.push_back(current);
    ++resultCount;
    const DataManager* dm = Data(engine);
    stopped = atResult == AtResult::Stop ||
              (atResult == AtResult::Campaign && dm != nullptr && CampaignOver(*dm, current));
}

// Has a side effect: a loss raises the stage's count, so it must run once per recorded battle.
// Losses add up over the whole run, and a win does not reset them. A chapter or stage without a
// stored state counts as not cleared.
bool Autoplay::CampaignOver(const DataManager& dm, const BattleRecord& last) {
    if (!last.won && ++losses[{last.chapter, last.stage}] >= maxLosses)
        return true;
    for (size_t chapter = 0; chapter < dm.StageCount.size(); ++chapter) {
        auto states = dm.clearStageDic.find(static_cast<int>(chapter));
        if (states == dm.clearStageDic.end())
            return false;
        for (int stage = 0; stage < dm.StageCount[chapter]; ++stage)
            if (static_cast<size_t>(stage) >= states->second.size() ||
                states->second[stage] != static_cast<int>(StageState::Clear))
                return false;
    }
    cleared = true;
    return true;
}

// The first call past the cap records a loss marked as stalled; `givingUp` then keeps later calls
// on the way out until StartBattle clears it. With a cap of 3600, a battle begun at game second
// 100 stalls at 3700.
bool Autoplay::Stalled(Engine& engine) {
    if (!givingUp) {
        if (resultSeen || engine.GetTime().GameTime() - battleStart < timeCap)
            return false;
        givingUp = true;
        resultSeen = true;
        RecordResult(engine, false, true);
        if (stopped)
            return true;
    }
    // A battle that will not end is given up as a player would: pause, then GIVE UP.
    const double now = engine.GetTime().UnscaledTime();
    // Takes two decisions: one taps pause, and a later one finds the popup open and taps its
    // button.
    if (GameObject* quit = quitPop.Get(engine); TouchDriver::Active(quit)) {
        if (GameObject* giveUp = quit->FindChild(ScenePaths::kGiveUpButton);
            TouchDriver::Active(giveUp))
            finger.Tap(engine, *giveUp);
    } else if (GameObject* pause = pauseButton.Get(engine); TouchDriver::Active(pause)) {
        finger.Tap(engine, *pause);
    }
    finger.ThinkIn(now, 1);
    return true;
}

// Looks the target up again by path, as the drag may have replaced the object. A drag that did not
// take effect is dropped uncounted.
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

void Autoplay::PlayBattle(Engine& engine) {
    if (AtResultPopup(engine) || Stalled(engine))
        return;
    CheckAsked(engine);
    // A popup over the board (pause, the home chooser): close it the way a player would.
    if (GameObject* quit = quitPop.Get(engine); TouchDriver::Active(quit)) {
        if (GameObject* resume = quit->FindChild(ScenePaths::kResumeButton);
            TouchDriver::Active(resume)) {
            finger.Tap(engine, *resume);
            // The popup takes a moment to close; a second tap would open it again.
            finger.ThinkIn(engine.GetTime().UnscaledTime(), 1);
        }
        return;
    }
    if (atResult == AtResult::Alternate && disturbance.Disturb(engine, finger))
        return;
    const BoardSnapshot board = reader.Read(engine, Data(engine));
    Make(engine, Strategy().Choose(board), board);
}

// The move's indexes refer to the very snapshot it was chosen from, so both must come from the
// same decision.
void Autoplay::Make(Engine& engine, const BattleMove& move, const BoardSnapshot& board) {
    using Kind = BattleMove::Kind;
    switch (move.kind) {
    case Kind::None:
        return;
    case Kind::UpgradeHome:
        if (GameObject* button = reader.UpgradeButton(engine))
            finger.Tap(engine, *button);
        return;
    case Kind::Place: {
        const BoardSnapshot::Slot& to = board.slots[move.to];
        finger.Drag(engine, *board.cards[move.card].object, *to.object);
        asked = Expected{to.object->Path(), false, 0};
        return;
    }
    case Kind::MergeTowers:
    case Kind::MergeCard: {
        const BoardSnapshot::Slot& to = board.slots[move.to];
        const GameObject& from = move.kind == Kind::MergeCard ? *board.cards[move.card].object
                                                              : *board.slots[move.from].tower;
        finger.Drag(engine, from, *to.tower);
        // Keeps the level from before the drag: a tower seen at 1 counts as merged once it shows 2
        // or more.
        asked = Expected{to.tower->Path(), true, to.mergeLevel};
        return;
    }
    case Kind::Store:
        // Sets no expectation, so moving a tower is not counted as a placement.
        finger.Drag(engine, *board.slots[move.from].tower, *board.slots[move.to].object);
        return;
    }
}

// Each step that acts or has to wait returns, so popups, loading and shopping come before a stage
// is chosen.
void Autoplay::PlayLobby(Engine& engine) {
    DataManager* dm = Data(engine);
    if (!dm)
        return;
    if (shopper.ClosePopup(engine, finger))
        return;
    if (GameObject* loading = engine.Find(ScenePaths::kLoadingPop); TouchDriver::Active(loading))
        return;
    // Coins first, the way a player spends what the last battles brought.
    if (shopper.Shop(engine, finger, *dm, shopOrder ? *shopOrder : Strategy().ShopOrder()))
        return;
    GameObject* panel = engine.Find(ScenePaths::kChapterPanel);
    if (!TouchDriver::Active(panel))
        return;
    const int chapter = dm->selectChapter;
    auto states = dm->clearStageDic.find(chapter);
    if (states == dm->clearStageDic.end())
        return;
    const std::optional<int> chosen = chooser.Choose(chapter, states->second);
    if (!chosen)
        return;
    GameObject* button = panel->FindChild(ScenePaths::StageButton(chapter, *chosen));
    if (!TouchDriver::Active(button))
        return;
    const double now = engine.GetTime().UnscaledTime();
    // The stage button can be active yet out of view; the battle tab is tapped first and the stage
    // is tried again at a later decision.
    if (!TouchDriver::OnScreen(engine, *button)) {
        finger.TapPath(engine, ScenePaths::kBattleTab);
        finger.ThinkIn(now, LobbyShopper::kTapSeconds);
        return;
    }
    finger.Tap(engine, *button);
    shopper.EndVisit();
    // The lobby waits before the battle loads; one tap is enough.
    finger.ThinkIn(now, 3);
}

} // namespace mk
