#pragma once

#include "app/GameRenderer.h"
#include "app/Screenshotter.h"
#include "platform/core/Math.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlRuntime.h"

#include <memory>

namespace mk {

// Screenshots of a headless run: the scene drawn by the game's renderer into an offscreen
// software canvas of the engine's screen size (made at the first screenshot, and again if
// the size changes), then written as a PNG. No display is needed.
class OffscreenScreenshotter : public Screenshotter {
public:
    bool Screenshot(Engine& engine, const std::filesystem::path& file) override;

private:
    SdlRuntime runtime;
    std::unique_ptr<OffscreenCanvas> canvas;
    std::unique_ptr<GameRenderer> renderer;
    Vector2 size;
};

} // namespace mk
