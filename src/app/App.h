#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string_view>

namespace mk {

class Autoplay;
class Engine;
class FrontEnd;
class InputRecorder;
class Replay;
class Screenshotter;
class SoakCheck;
struct AppOptions;

// The program: reads the command line, prepares the engine (resources, seed, input router,
// the game's scenes, the first scene) and hands it to a front end.
class App {
public:
    // What this build offers beyond the headless run; either may be empty.
    struct Providers {
        // A front end with a window.
        std::function<std::unique_ptr<FrontEnd>()> windowed;
        // An offscreen renderer for the screenshots of a headless run.
        std::function<std::unique_ptr<Screenshotter>()> offscreen;
    };

    // `args` without the program name; `argv0` finds the resources next to the program.
    // Returns the exit code (CommandLine::kExit...).
    static int Main(std::span<const std::string_view> args, const char* argv0,
                    const Providers& providers, std::ostream& out, std::ostream& err);

private:
    struct RunParts {
        InputRecorder* recorder;
        Replay* recording;
        Autoplay* bot;
        SoakCheck* soak;
    };
    // After the run: the record, the final dump, the balance row, the soak's figures.
    static int Finish(Engine& engine, const AppOptions& options, int code, const RunParts& parts,
                      std::ostream& out, std::ostream& err);
};

} // namespace mk
