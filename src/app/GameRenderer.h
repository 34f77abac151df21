#pragma once

#include "platform/sdl/SceneRenderer.h"
#include "scenes/ArtBook.h"

#include <filesystem>

namespace mk {

class RenderCanvas;

// The scene renderer set up for the game: pictures from the art book under the resources
// folder (resources/art) and labels in the bundled font (resources/fonts). The window and
// the offscreen screenshots both draw through one of these.
class GameRenderer {
public:
    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";

    GameRenderer(RenderCanvas& canvas, const std::filesystem::path& resources);

    SceneRenderer& Renderer() { return renderer; }

private:
    ArtBook book;
    SceneRenderer renderer;
};

} // namespace mk
