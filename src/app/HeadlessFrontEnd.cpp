#include "app/HeadlessFrontEnd.h"

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "app/StopSignal.h"
#include "platform/core/Engine.h"
#include "platform/ui/ScreenShape.h"

#include <chrono>
#include <thread>

namespace mk {

HeadlessFrontEnd::HeadlessFrontEnd(std::unique_ptr<Screenshotter> offscreen)
    : offscreen(std::move(offscreen)) {}

int HeadlessFrontEnd::Run(Engine& engine, const AppOptions& options, ScriptRunner* script) {
    using Clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration<double>(options.frameTime);
    const Clock::time_point start = Clock::now();
    // A fatal failure of the game ends a run without a script at once, and a scripted run
    // when its script is done, so a script can still look at how the game stopped.
    auto failed = [&] { return !engine.FatalError().empty(); };
    if (options.screen) {
        // The game area of such a screen: all of it within the shape's limits.
        const ScreenShape::Area area =
            ScreenShape::GameArea(options.screen->width, options.screen->height);
        engine.SetScreenSize({static_cast<float>(area.w), static_cast<float>(area.h)});
    }
    StopSignal::Install();
    for (long long frame = 0;; ++frame) {
        if (StopSignal::Asked() != 0) {
            return StopSignal::ExitCode();
        }
        if (script) {
            if (script->BeforeFrame(engine) != ScriptRunner::Status::Running) {
                int code = script->ExitCode();
                return code == 0 && failed() ? CommandLine::kExitFailed : code;
            }
        } else if (failed()) {
            return CommandLine::kExitFailed;
        } else if (options.frames && frame >= *options.frames) {
            return 0;
        }
        engine.RunFrame(options.frameTime);
        if (options.realtime)
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(frameLength * (frame + 1)));
    }
}

} // namespace mk
