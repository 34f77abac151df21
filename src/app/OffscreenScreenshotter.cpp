/*
 * Draws the scene into a canvas kept between calls and gives false when a step fails.
 */
#include "app/OffscreenScreenshotter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/OutputFile.h"

#include <cmath>

namespace mk {

bool OffscreenScreenshotter::Screenshot(Engine& engine, const std::filesystem::path& file) {
    if (!runtime.Ok())
        return false;
    if (const std::string refusal = OutputFile::Refusal(file); !refusal.empty()) {
        Log::Error("screenshot: " + refusal);
        return false;
    }
    const Vector2 screen = engine.ScreenSize();
    if (!canvas || !(screen == size)) {
        // The renderer was built on the old canvas, so it goes first.
        renderer.reset();
        canvas = OffscreenCanvas::Create(static_cast<int>(std::lround(screen.x)),
                                         static_cast<int>(std::lround(screen.y)));
        if (!canvas)
            return false;
        renderer = std::make_unique<GameRenderer>(*canvas, engine.GetResources().Root());
        // Stored only after success; a failed Create leaves a null canvas, so the next call tries
        // again.
        size = screen;
    }
    renderer->Renderer().Render(engine);
    return canvas->SavePng(file);
}

} // namespace mk
