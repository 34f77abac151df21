#pragma once

#include "data/GameEnums.h"

#include <optional>
#include <string>

namespace mk {

class Engine;

// A stage of the game by its indices, both from 0 (the player sees chapter + 1, stage + 1).
struct StageChoice {
    int chapter = 0;
    int stage = 0;
};

// A game scene to go to at once from start-up: the pre-loader makes the data object as ever,
// then loads `scene` in its first frame instead of the lobby two seconds later. For the
// battle it first selects `stage` and loads its waves, as the lobby's stage button would.
struct QuickStart {
    SceneEnum scene = SceneEnum::Ingame;
    StageChoice stage; // Ingame only
};

// What a run hands the game's scenes: the player's data folder (--data-dir; empty for the
// default place), and where to go at once (--scene 1, --scene 2, --stage).
struct GameSetup {
    std::string dataDir;
    std::optional<QuickStart> quickStart;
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
