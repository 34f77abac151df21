#pragma once

namespace mk {

// What one battle came to, from the scene and the bot's own counts.
struct BattleRecord {
    int chapter = 0; // from 0
    int stage = 0;   // from 0
    // Battles of the run on this stage so far, this one included (1 for the first try).
    int attempt = 1;
    bool won = false;
    // No result within the run's time cap (counted as not won).
    bool stalled = false;
    int wavesSurvived = 0;
    double homeHealth = 0;
    double elixirEarned = 0;
    double elixirSpent = 0;
    int towersPlaced = 0;
    int towersMerged = 0;
    double gameSeconds = 0;
    // The player's store around the battle: coins when it began and at its result, and the
    // lobby's levels (the home's, the current deck's mean tower level, and every tower's
    // levels above the first, added up).
    double coinsBefore = 0;
    double coinsAfter = 0;
    int homeLevel = 1;
    double deckLevel = 1;
    int towerLevels = 0;
};

} // namespace mk
