#pragma once

#include "app/FrontEnd.h"
#include "app/Screenshotter.h"

#include <memory>

namespace mk {

// Runs frames of the options' fixed frame time with no window: as fast as the machine
// allows, or paced to real time with --realtime. It ends when the script ends (its exit
// code), after --frames frames without a script, or never. A fatal failure of the game
// (Engine::ReportFatal) makes the run fail: at once without a script, at its end with one.
// Screenshots go through an offscreen renderer when one was given.
class HeadlessFrontEnd : public FrontEnd {
public:
    explicit HeadlessFrontEnd(std::unique_ptr<Screenshotter> offscreen = nullptr);

    int Run(Engine& engine, const AppOptions& options, ScriptRunner* script) override;
    Screenshotter* GetScreenshotter() override { return offscreen.get(); }

private:
    std::unique_ptr<Screenshotter> offscreen;
};

} // namespace mk
