#pragma once

#include "app/bot/KeptObject.h"
#include "scenes/ScenePaths.h"

#include <cstdint>

namespace mk {

class Engine;
class TouchDriver;

// What the soak does to a battle beside playing it: speed x2 from the battle's first
// decision, and now and then the pause button (the next decision's popup check resumes).
// Its own random numbers, so the game's draws stay the game's.
class SoakDisturbance {
public:
    explicit SoakDisturbance(uint64_t seed) : randomState(seed * 2 + 1) {}

    // A new battle: its speed is set again.
    void NewBattle();
    // True when it tapped something this decision (the bot then waits for the next one).
    bool Disturb(Engine& engine, TouchDriver& finger);

private:
    uint32_t NextRandom();

    uint64_t randomState;
    bool speedSet = false;
    KeptObject speedButton{ScenePaths::kSpeedButton};
    KeptObject pauseButton{ScenePaths::kPauseButton};
};

} // namespace mk
