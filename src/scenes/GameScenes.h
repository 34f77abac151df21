#pragma once

#include <string>

namespace mk {

class Engine;

// What a run hands the game's scenes: the player's data folder (--data-dir; empty for the
// default place).
struct GameSetup {
    std::string dataDir;
};

// Registers every scene of the game with the engine's scene manager by its index.
class GameScenes {
public:
    static void Register(Engine& engine, const GameSetup& setup);
    // The scene a run starts in unless told otherwise.
    static int StartScene();
    // The setup of the current run, as given to Register.
    static const GameSetup& Setup();
};

} // namespace mk
