#pragma once

namespace mk {

class Engine;

// The art review scene: every picture the art book can build, each with its name, in a grid
// that scrolls (drag, or the mouse wheel). Scene index kGallerySceneIndex.
inline constexpr int kGallerySceneIndex = 11;

void BuildGalleryScene(Engine& engine);

} // namespace mk
