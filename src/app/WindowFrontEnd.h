#pragma once

#include "app/FrontEnd.h"
#include "app/GameRenderer.h"
#include "app/Screenshotter.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlWindow.h"

#include <memory>

namespace mk {

// The game in a window: window events become the engine's input, every frame is drawn and
// shown, sound goes to the sound device (or nowhere, if there is none), and frames are held
// to the --fps cap (60 by default) with vsync. The run ends when the window is closed or the
// script ends. Screenshots are read back from the window's own renderer.
class WindowFrontEnd : public FrontEnd, public Screenshotter {
public:
    int Run(Engine& engine, const AppOptions& options, ScriptRunner* script) override;
    Screenshotter* GetScreenshotter() override { return this; }
    bool Screenshot(Engine& engine, const std::filesystem::path& file) override;

private:
    SdlRuntime runtime;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GameRenderer> renderer;
};

} // namespace mk
