#pragma once

#include <iosfwd>
#include <map>
#include <string>

namespace mk {

class Engine;

// Checks the game's invariants after every frame of a soak run and counts the battles
// played (a battle counts once its scene is left):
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
    bool AfterFrame(Engine& engine, std::ostream& err);
    bool Done() const { return battlesPlayed >= battlesWanted; }
    long long BattlesPlayed() const { return battlesPlayed; }
    long long FramesChecked() const { return frames; }

private:
    bool Fail(Engine& engine, std::ostream& err, const std::string& what);

    long long battlesWanted;
    long long battlesPlayed = 0;
    long long frames = 0;
    bool inBattle = false;
    std::map<std::string, size_t> poolSizes;
};

} // namespace mk
