#pragma once

#include "platform/Ref.h"

#include <iosfwd>
#include <map>
#include <string>

namespace mk {

class Engine;
class GameObject;

// Checks the game's invariants after every frame of a soak run; the bots say how many
// battles have reached their result:
// - the elixir never below zero;
// - at most one tower on a slot, and a slot that says it holds a tower holds one;
// - the wave's enemy count (CheckEnemy) never below the living enemies on the board, and
//   equal to them once the wave has spawned;
// - pools that only grow while a battle lasts;
// - no object of a battle alive once the battle's scene is gone.
class SoakCheck {
public:
    explicit SoakCheck(long long battles) : battlesWanted(battles) {}

    // False, with the broken invariant written to `err`, when one does not hold.
    // `battlesEnded` is the number of battles that have reached their result popup so far.
    bool AfterFrame(Engine& engine, long long battlesEnded, std::ostream& err);
    bool Done() const { return battlesPlayed >= battlesWanted; }
    long long BattlesPlayed() const { return battlesPlayed; }
    long long FramesChecked() const { return frames; }

private:
    bool Fail(Engine& engine, std::ostream& err, const std::string& what);

    long long battlesWanted;
    long long battlesPlayed = 0;
    long long frames = 0;
    bool inBattle = false;
    // The battle's controller: another one (a stage loaded again) starts new pools.
    Ref<GameObject> controller;
    std::map<std::string, size_t> poolSizes;
};

} // namespace mk
