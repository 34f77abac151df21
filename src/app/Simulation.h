#pragma once

#include "app/Autoplay.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace mk {

class Engine;
class Replay;
class SoakCheck;
struct AppOptions;

// The headless frame loop of the bots and of replays: frames of the nominal length as fast as
// the machine allows, until the replay's frames are played, the bot has stopped, the soak has
// played its battles, the game stopped on a fatal failure or the frame limit is reached.
class Simulation {
public:
    // Game seconds past a battle's time cap before the run gives up on a bot that never saw
    // it (the frames before the battle, a game paused on a popup).
    static constexpr double kLimitMarginSeconds = 120;

    struct Parts {
        Autoplay* bot = nullptr;
        const Replay* replay = nullptr;
        SoakCheck* soak = nullptr;
    };
    // Returns the exit code; failures are written to `err`.
    static int Run(Engine& engine, const AppOptions& options, const Parts& parts,
                   std::ostream& err);

    // The CSV columns of a balance run and one row.
    static std::string CsvHeader();
    static std::string CsvRow(const Autoplay::BattleRecord& b, AutoplayKind kind, uint64_t seed);
};

} // namespace mk
