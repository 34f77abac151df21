/*
 * Adds at most one extra tap to a decision: the speed button once a battle, otherwise the pause
 * button by chance. NewBattle has to run between battles, as it forgets the old buttons and allows
 * the speed tap again.
 */
#include "app/bot/SoakDisturbance.h"

#include "app/bot/TouchDriver.h"

namespace mk {

void SoakDisturbance::NewBattle() {
    speedSet = false;
    speedButton.Reset();
    pauseButton.Reset();
}

uint32_t SoakDisturbance::NextRandom() {
    // The product wraps at 64 bits; the top 31 bits are used because the low bits of such a
    // generator repeat soonest.
    randomState = randomState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(randomState >> 33);
}

bool SoakDisturbance::Disturb(Engine& engine, TouchDriver& finger) {
    if (!speedSet) {
        // Set before the button is looked up, so a missing speed button is not tried again this
        // battle.
        speedSet = true;
        if (GameObject* speed = speedButton.Get(engine); TouchDriver::Active(speed)) {
            finger.Tap(engine, *speed);
            return true;
        }
    }
    // About one decision in forty pauses the game (the next one resumes it).
    if (NextRandom() % 40 == 0) {
        if (GameObject* pause = pauseButton.Get(engine); TouchDriver::Active(pause)) {
            finger.Tap(engine, *pause);
            return true;
        }
    }
    return false;
}

} // namespace mk
