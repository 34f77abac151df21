#pragma once

#include "scenes/GameScenes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mk {

// What the command line asks of a run of the program.
struct AppOptions {
    // No window: frames of `frameTime` seconds as fast as possible, or paced to real time.
    bool headless = false;
    bool realtime = false;
    float frameTime = 1.0f / 60;
    std::string scriptPath;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string resourcesDir;
    std::optional<int> scene;
    // --stage: start this stage through the pre-loader (the scene is then the battle).
    std::optional<StageChoice> stage;
    // Headless without a script: run this many frames, then exit (otherwise until stopped).
    std::optional<long long> frames;
    bool verbose = false;
    // The window's frame-rate cap.
    int fps = 60;
};

} // namespace mk
