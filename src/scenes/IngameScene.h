#pragma once

#include "data/GameEnums.h"

namespace mk {

class Engine;

// Scene 2: the battle. A board camera over the chapter's board, the interface camera over
// the labels, the hand of cards and the battle popups.
inline constexpr int kIngameSceneIndex = static_cast<int>(SceneEnum::Ingame);

void BuildIngameScene(Engine& engine);

} // namespace mk
