#pragma once

#include "data/GameEnums.h"
#include "scenes/GameScenes.h"

#include <memory>
#include <optional>
#include <string_view>

namespace mk {

class Engine;
class PrefsStore;

// The scene the game starts in. It makes the one data object that lives across every later
// scene load, with its scene data (the tables of resources/SceneData.json), its sound player
// and its store (the player's, opened in the data folder of the run); the key-setter that
// hands the store its secrets (resources/settings/prefs.ini); and the loading screen. Two
// seconds of game time after start-up the lobby loads.
//
//   /DataManager          the data object (DataManager, SoundManager, AudioSource); kept
//   /KeySetter            PrefsKeySetter
//   /UICamera             the interface camera (size 1000)
//   /UI/LoadingScreen     the picture "Loading_Screen"
//   /UI/Status            "Loading..."; when start-up stops, the reason (the lobby never comes)
//   /QuickStart           only with a quick start: the lobby, or the chosen stage's battle, in
//                         the first frame (QuickStart)
inline constexpr int kPreLoaderSceneIndex = static_cast<int>(SceneEnum::PreLoader);

// With the player's store in the data folder of the run (`setup.dataDir`, else the default
// folder), and its quick start when there is one.
void BuildPreLoaderScene(Engine& engine, const GameSetup& setup);
// With the given store, which the data object keeps (tests give a memory store).
void BuildPreLoaderSceneWithStore(Engine& engine, std::unique_ptr<PrefsStore> store,
                                  const std::optional<QuickStart>& quickStart = std::nullopt);

// The player's store: prefs.sqlite in the data folder of `dataDir` (SqlitePrefsStore::
// DataFolder). A store that can be read but not written (a read-only folder) is kept: the
// progress shows, and its fault says nothing is saved. When there is no folder or the file
// cannot be opened at all (another copy holds it, a folder in its place), an error line says
// why and a memory store keeps this run's progress, carrying the fault for the screen; the
// real store on disk is never replaced.
std::unique_ptr<PrefsStore> OpenPlayerStore(std::string_view dataDir);

} // namespace mk
