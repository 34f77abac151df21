// The pre-loader scene with the game's own resources: start-up, the loading screen, the
// lobby two seconds later, and start-up stopped by bad data.
#include "scenes/PreLoaderScene.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "media/SoundSynth.h"
#include "platform/EngineHarness.h"
#include "platform/PrefsTestSupport.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "scenes/LobbyScene.h"

#include <filesystem>

namespace mk::test {
namespace {

// Boots the real pre-loader scene on a chosen resource folder, with a memory store in place of the
// player's, so each test starts as a fresh player and can look into the store afterwards.
class PreLoaderScene : public EngineHarness {
protected:
    // The resource root and both scenes must be in place before LoadNow: start-up reads its data
    // at once, and the pre-loader later moves on to the lobby by its index. The one frame lets
    // start-up run.
    void Boot(const std::filesystem::path& resources) {
        engine.GetResources().SetRoot(resources);
        engine.Scenes().Register(kPreLoaderSceneIndex, "PreLoader", [this](Engine& e) {
            auto owned = std::make_unique<MemoryPrefsStore>();
            // The address is taken before std::move, which leaves `owned` empty.
            store = owned.get();
            BuildPreLoaderSceneWithStore(e, std::move(owned));
        });
        engine.Scenes().Register(kLobbySceneIndex, "Lobby", BuildLobbyScene);
        engine.Scenes().LoadNow(kPreLoaderSceneIndex);
        Frames(1);
    }
    std::string Text(const char* path) const {
        GameObject* o = engine.Find(path);
        return o != nullptr ? o->GetComponent<Label>()->Text() : "(no " + std::string(path) + ")";
    }

    MemoryPrefsStore* store = nullptr; // kept by the data object
};

// Tests only read from this folder; the one that needs bad data works on a copy.
const std::filesystem::path kGameResources =
    std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources";

// Follows one start-up in order: the loaded data, the loading screen, the change of scene, and
// then the lobby showing the same data object's values.
TEST_F(PreLoaderScene, StartsUpAndLoadsTheLobbyTwoSecondsLater) {
    Boot(kGameResources);
    DataManager* data = DataManager::instance;
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->StartUpFailed()) << data->StartUpError();
    EXPECT_EQ(data->towerDataList.size(), 12u);
    EXPECT_EQ(data->StageCount, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(store->GetString("DeckTowerNum0"), "0|1|2|3|4|5|6|7|");
    // The key-setter gave the store its secrets before the first write.
    EXPECT_EQ(store->KindOf(data->Prefs().VerificationKey("TowerLevelList")), PrefsKind::String);
    ASSERT_NE(data->soundManager.Get(), nullptr);
    // Every effect by its EffectClip name, each a clip the synthesiser makes.
    std::vector<std::string> names;
    for (const SoundSynth::NamedClip& clip : SoundSynth().AllClips())
        names.emplace_back(clip.name);
    // ASSERT, because the loop below indexes effectSound by the positions of kEffectClip. The
    // lists must agree in order as well as in length.
    ASSERT_EQ(data->soundManager->effectSound.size(), enum_names::kEffectClip.size());
    for (size_t i = 0; i < enum_names::kEffectClip.size(); ++i) {
        EXPECT_EQ(data->soundManager->effectSound[i], enum_names::kEffectClip[i]);
        EXPECT_EQ(names[i], enum_names::kEffectClip[i]);
    }
    EXPECT_EQ(engine.Find("/UI/LoadingScreen")->GetComponent<Sprite>()->SpriteName(),
              "Loading_Screen");
    EXPECT_EQ(Text("/UI/Status"), "Loading...");

    // The wait is checked from both sides: at about 1.85 seconds the pre-loader is still up, and
    // at about 2.05 the lobby has replaced it.
    Seconds(1.85f);
    // A fresh store mutes nothing: the tune plays from the first screen on.
    EXPECT_TRUE(data->soundManager->MusicPlaying());
    EXPECT_EQ(engine.Scenes().CurrentIndex(), kPreLoaderSceneIndex);
    Seconds(0.2f);
    ASSERT_EQ(engine.Scenes().CurrentIndex(), kLobbySceneIndex);
    // The data object outlives the scene change, while the loading screen goes with its scene.
    EXPECT_EQ(DataManager::instance, data);
    EXPECT_EQ(engine.Find("/UI/LoadingScreen"), nullptr);
    EXPECT_EQ(Text("/UI/Coin"), "0");
    data->SetResources(ResourceEnum::Coin, 100);
    // The counter counts up to the new amount.
    Seconds(1);
    EXPECT_EQ(Text("/UI/Coin"), "100");
}

TEST_F(PreLoaderScene, BadSceneDataStopsStartUpOnTheLoadingScreen) {
    TempFolder folder;
    std::filesystem::copy(kGameResources, folder.Path(), std::filesystem::copy_options::recursive);
    // The JSON itself is valid and only StageCount is too short, so start-up must be stopped by
    // the check of the table and not by the parser.
    WriteFile(folder.Path() / "SceneData.json", "{\"StageCount\": [10, 10]}");
    Boot(folder.Path());
    DataManager* data = DataManager::instance;
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->StartUpFailed());
    EXPECT_NE(Text("/UI/Status").find("SceneData: StageCount has 2 entries"), std::string::npos)
        << Text("/UI/Status");
    EXPECT_TRUE(engine.Find("/UI/ErrorPanel")->GetComponent<Sprite>()->Enabled());
    EXPECT_FALSE(store->HasKey("ClearStage_Chapter0")) << "nothing is loaded on half the data";
    // Longer than the two seconds after which a good start-up moves on, so a lobby load still
    // waiting would have happened by now.
    Seconds(3);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), kPreLoaderSceneIndex);
}

TEST_F(PreLoaderScene, PlayerStoreLivesInTheDataFolderOrThisRunOnly) {
    TempFolder folder;
    // The "player" folder does not exist yet; opening the store creates it along with the database
    // file.
    std::unique_ptr<PrefsStore> saved = OpenPlayerStore((folder.Path() / "player").string());
    EXPECT_NE(dynamic_cast<SqlitePrefsStore*>(saved.get()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "player" / "prefs.sqlite"));

    // A plain file stands where the folder should be, so no database can be opened there and the
    // store falls back to memory, with an error in the log.
    WriteFile(folder.Path() / "file", "not a folder");
    std::unique_ptr<PrefsStore> unsaved = OpenPlayerStore((folder.Path() / "file").string());
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(unsaved.get()), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "this run's progress is not saved"));
    unsaved->SetInt("Coin", 5);
    EXPECT_EQ(unsaved->GetInt("Coin"), 5) << "the run still keeps its progress in memory";
}

} // namespace
} // namespace mk::test
