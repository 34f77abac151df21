#pragma once

#include "media/ArtBook.h"
#include "platform/sdl/SceneRenderer.h"

#include <filesystem>

namespace mk {

class RenderCanvas;

// The scene renderer set up for the game: pictures from the art book under the resources
// folder (resources/art) and labels in the bundled font (resources/fonts). The window and
// the offscreen screenshots both draw through one of these. The game's animator states move
// their objects: "Wait" bobs, "Attack" pulses in size, any other state stands still.
class GameRenderer {
public:
    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";

    // A slow bob, 1.2 s up and down, rising to 6 % of the object's height.
    static SceneRenderer::Pose WaitPose(float stateSeconds);
    // A punch every 0.45 s: up to 15 % larger and back.
    static SceneRenderer::Pose AttackPose(float stateSeconds);

    GameRenderer(RenderCanvas& canvas, const std::filesystem::path& resources);

    SceneRenderer& Renderer() { return renderer; }

private:
    ArtBook book;
    SceneRenderer renderer;
};

} // namespace mk
