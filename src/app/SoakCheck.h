#pragma once

#include "app/bot/KeptObject.h"
#include "platform/core/Ref.h"
#include "scenes/ScenePaths.h"

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class DataManager;
class Engine;
class GameObject;
class PrefsStore;

// Checks the game's invariants after every frame of a soak run; the bots say how many
// battles have reached their result:
// - the elixir never below zero;
// - at most one tower on a slot, and a slot that says it holds a tower holds one;
// - the wave's enemy count (CheckEnemy) never below the living enemies on the board, and
//   equal to them once the wave has spawned;
// - pools that hand out only parked objects, and that only grow while a battle lasts
//   (counted every kPoolCountFrames frames, two seconds);
// - no object of a battle alive once the battle's scene is gone;
// - the stored progress reading back as the data object holds it, checked when a battle
//   reaches its result and when its scene is gone (the game has written by then).
class SoakCheck {
public:
    // Frames between two counts of the pools' objects.
    static constexpr long long kPoolCountFrames = 120;

    explicit SoakCheck(long long battles) : battlesWanted(battles) {}

    // False, with the broken invariant written to `err`, when one does not hold.
    // `battlesEnded` is the number of battles that have reached their result popup so far.
    bool AfterFrame(Engine& engine, long long battlesEnded, std::ostream& err);
    bool Done() const { return battlesPlayed >= battlesWanted; }
    long long BattlesPlayed() const { return battlesPlayed; }
    long long FramesChecked() const { return frames; }
    // The run was stopped (by a signal) before its battles were played.
    void NoteStopped() { stopped = true; }
    bool Stopped() const { return stopped; }
    long long BattlesWanted() const { return battlesWanted; }
    // Times the stored progress was read back and compared.
    long long StoreChecks() const { return storeChecks; }

    // Reads the progress back from `stored` as the game reads it at start-up (the lists
    // through the integrity-checked reader, the scalars as stored) and compares it with the
    // data object's values. Empty when they agree, else what differs. The first stage of the
    // first chapter may read back Lock while it is Open in memory: start-up opens it without
    // storing it until that chapter is next written.
    static std::string ProgressMismatch(const DataManager& data, PrefsStore& stored);

private:
    bool Fail(Engine& engine, std::ostream& err, const std::string& what);
    // The player's store opened afresh, as the next start of the game would open it, and
    // read back; the data object's own store when it is not a file (nothing to reopen).
    bool CheckStoredProgress(Engine& engine, std::ostream& err);

    long long battlesWanted;
    long long battlesPlayed = 0;
    long long frames = 0;
    long long storeChecks = 0;
    bool stopped = false;
    bool inBattle = false;
    long long battlesSeen = 0;
    // The battle's controller: another one (a stage loaded again) starts new pools and finds
    // the board's parts again.
    Ref<GameObject> controller;
    // Found once a battle and kept (finding a root by name compares it with every root, and
    // handed-out towers are roots).
    KeptObject board{ScenePaths::kBoard};
    KeptObject cells{ScenePaths::kBoardCells};
    KeptObject spawns{ScenePaths::kBoardSpawns};
    KeptObject pools{ScenePaths::kPools};
    std::map<std::string, size_t> poolSizes;
    std::vector<GameObject*> tagged; // kept between frames: a steady frame allocates nothing
};

} // namespace mk
