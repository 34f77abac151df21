#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "scenes/IngameScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/PreLoaderScene.h"
#include "scenes/dev/DemoScene.h"
#include "scenes/dev/GalleryScene.h"

namespace mk {

void GameScenes::Register(Engine& engine, const GameSetup& setup) {
    SceneManager& scenes = engine.Scenes();
    scenes.Register(kPreLoaderSceneIndex, "PreLoader",
                    [setup](Engine& e) { BuildPreLoaderScene(e, setup); });
    scenes.Register(kLobbySceneIndex, "Lobby", BuildLobbyScene);
    scenes.Register(kIngameSceneIndex, "Ingame", BuildIngameScene);
    scenes.Register(kDemoSceneIndex, "Demo", BuildDemoScene);
    scenes.Register(kGallerySceneIndex, "Gallery", BuildGalleryScene);
}

int GameScenes::StartScene() {
    // The game starts in the pre-loader, which holds the data object and then loads the lobby.
    return kPreLoaderSceneIndex;
}

} // namespace mk
