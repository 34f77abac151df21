#pragma once

#include "data/GameEnums.h"

namespace mk {

class Engine;

// Scene 1 until the lobby is built: it shows the player's coins through a label bound to
// UIState::Coin, so the scene change and the binding can be seen and scripted.
//
//   /UICamera        the interface camera (size 1000)
//   /UIManager       the scene's UIManager
//   /UI/Title        "Lobby"
//   /UI/Coin         the coins (BaseLabel on UIState::Coin)
inline constexpr int kLobbySceneIndex = static_cast<int>(SceneEnum::Lobby);

void BuildLobbyPlaceholderScene(Engine& engine);

} // namespace mk
