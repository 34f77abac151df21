#pragma once

#include "scenes/GameScenes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace mk {

// The bots of --autoplay: none; one that only places affordable cards on free board slots;
// one that also merges, moves towers out of the way, uses support towers and upgrades.
enum class AutoplayKind { None, Naive, Good };

// Game seconds a bot's battle may take before it counts as stalled (--time-cap).
inline constexpr double kDefaultTimeCap = 3600;
// Losses on one stage that end a campaign (--max-losses).
inline constexpr int kDefaultMaxLosses = 10;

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
    // --screen WxH: the screen in pixels: headless, the engine's screen (its game area, past
    // the shape's limits) that scripts aim at and screenshots draw; in a window, the window's
    // first size (shrunk to fit the display).
    struct ScreenPixels {
        int width = 540;
        int height = 960;
    };
    std::optional<ScreenPixels> screen;
    // --record: write the run's seed and input, frame by frame, to this file at its end.
    std::string recordPath;
    // --replay: play the input of this file into a run started as it was (headless).
    std::string replayPath;
    // --final-dump: write the scene dump to this file when the run ends.
    std::string finalDumpPath;
    // --autoplay: a bot plays through the input a person has.
    AutoplayKind autoplay = AutoplayKind::None;
    // --simulate: headless, the bot plays the chosen stage to its result and one CSV row
    // describes the run on standard output.
    bool simulate = false;
    // --soak N: headless, the bots play N battles back to back through the lobby, checking
    // the game's invariants every frame.
    std::optional<long long> soak;
    // --campaign POLICY: headless, from the player's lobby a bot plays the whole game by the
    // named policy (its bot and what it buys), retrying lost stages, until every stage is
    // cleared or one was lost `maxLosses` times; one CSV row per battle on standard output.
    std::string campaign;
    int maxLosses = kDefaultMaxLosses;
    // --player-levels HOME:TOWER: the player's store raised to these lobby levels at start
    // (the home's, and every tower the player has), for balance runs of a player further on.
    struct PlayerLevels {
        int home = 1;
        int tower = 1;
    };
    std::optional<PlayerLevels> playerLevels;
    // --deck A,B,...: the current deck's eight tower numbers, set at start as a deck edit in
    // the lobby would store them (balance runs of other decks). Distinct; each is checked
    // against the tower table once it is read.
    std::optional<std::array<int, 8>> deck;
    // --time-cap: game seconds a bot's battle may take before it is written down as stalled.
    double timeCap = kDefaultTimeCap;
};

} // namespace mk
