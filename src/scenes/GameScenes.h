#pragma once

#include <optional>
#include <string>

namespace mk {

class Engine;

// A stage of the game by its indices, both from 0 (the player sees chapter + 1, stage + 1).
struct StageChoice {
    int chapter = 0;
    int stage = 0;
};

// What a run hands the game's scenes: the player's data folder (--data-dir; empty for the
// default place), and a stage to start at once (--stage): the pre-loader then selects it and
// loads the battle in its first frame instead of the lobby two seconds later.
struct GameSetup {
    std::string dataDir;
    std::optional<StageChoice> stage;
};

// Registers every scene of the game with the engine's scene manager by its index. The setup
// reaches the scenes through their builders, which keep a copy.
class GameScenes {
public:
    static void Register(Engine& engine, const GameSetup& setup);
    // The scene a run starts in unless told otherwise.
    static int StartScene();
};

} // namespace mk
