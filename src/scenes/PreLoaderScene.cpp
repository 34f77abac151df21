#include "scenes/PreLoaderScene.h"

#include "data/DataManager.h"
#include "data/PrefsKeySetter.h"
#include "data/SceneDataTables.h"
#include "data/SoundManager.h"
#include "media/SoundSynth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/SettingsFile.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/SecurePrefsSettings.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"

#include <utility>

namespace mk {

namespace {

// The status line of the loading screen: "Loading..." on the ribbon while start-up goes well;
// once it has stopped, the reason, on a dark panel so that a long message reads.
class LoadingStatus : public Component {
public:
    Ref<Label> label;
    Ref<Sprite> panel; // hidden until start-up stops

    void OnUpdate() override {
        const DataManager* data = DataManager::instance;
        Label* text = label.Get();
        if (shown || data == nullptr || text == nullptr || !data->StartUpFailed()) {
            return;
        }
        text->SetText("The game cannot start:\n" + data->StartUpError());
        text->color = Color::FromHex("FFD2CC");
        text->fontSize = 40;
        text->size.y = kPanelHeight - 60;
        text->Owner().SetLocalPosition({0, kPanelY, 0});
        if (Sprite* back = panel.Get()) {
            back->SetEnabled(true);
        }
        shown = true;
    }

    void DumpState(DumpWriter& out) const override { out.Set("stopped", shown); }

    static constexpr float kPanelY = -520;
    static constexpr float kPanelHeight = 640;

private:
    bool shown = false;
};

// Goes from start-up straight to the lobby, or to a battle as the lobby's stage button would
// (the chapter selected, the stage's waves loaded, then the battle scene), without the
// lobby and its waits. Starts after the data object, whose start-up has read the tables then.
class QuickStarter : public Component {
public:
    static constexpr int kStartOrder = 1000;

    explicit QuickStarter(QuickStart choice) : choice(choice) {}

    int StartOrder() const override { return kStartOrder; }

    void OnStart() override {
        DataManager* data = DataManager::instance;
        if (data == nullptr || data->StartUpFailed()) {
            return; // the loading screen says why
        }
        // Start-up has set the lobby to load two seconds from now; the quick start goes first
        // and must stay.
        data->StopRoutine(kLobbyDelayRoutine);
        if (choice.scene == SceneEnum::Ingame) {
            data->selectChapter = choice.stage.chapter;
            if (!data->InitWaveData(choice.stage.stage)) {
                const std::string message =
                    "stage " + StageText() + " does not load; no battle starts";
                Log::Error(message);
                GetEngine().ReportFatal(message);
                return;
            }
        }
        data->ChangeSecne(choice.scene);
        started = true;
    }

    void DumpState(DumpWriter& out) const override {
        out.Set("scene", ToString(choice.scene));
        if (choice.scene == SceneEnum::Ingame) {
            out.Set("stage", StageText());
        }
        out.Set("started", started);
    }

private:
    // The name DataManager's start-up gives its delayed lobby load.
    static constexpr std::string_view kLobbyDelayRoutine = "ChangeLobbyDelay";

    // As the player sees it: "1:3" for chapter index 0, stage index 2.
    std::string StageText() const {
        return std::to_string(choice.stage.chapter + 1) + ":" +
               std::to_string(choice.stage.stage + 1);
    }

    QuickStart choice;
    bool started = false;
};

SecurePrefsSettings ReadPrefsSettings(Engine& engine) {
    const std::filesystem::path path =
        engine.GetResources().Root() / std::string(SecurePrefsSettings::kFile);
    const Loaded<SettingsFile> read = SettingsFile::Read(path);
    if (!read.Ok()) {
        Log::Error("settings: " + read.error);
        return {};
    }
    for (const std::string& problem : read.value.Problems()) {
        Log::Error("settings: " + path.string() + ": " + problem);
    }
    return SecurePrefsSettings::FromFile(read.value);
}

void BuildDataObject(Engine& engine, std::unique_ptr<PrefsStore> store) {
    GameObject* object = engine.CreateObject("DataManager");
    auto* data = object->AddComponent<DataManager>(std::move(store));
    auto* effects = object->AddComponent<AudioSource>();
    auto* music = object->AddComponent<AudioSource>();
    music->clip = SoundSynth::kBackgroundTune;
    music->loop = true;
    auto* sound = object->AddComponent<SoundManager>(data->Prefs(), effects, music);
    // By EffectClip value: each effect's clip bears its name.
    for (std::string_view name : enum_names::kEffectClip)
        sound->effectSound.emplace_back(name);
    data->soundManager = sound;

    const SceneDataResult tables =
        SceneDataTables::Read(engine.GetResources().Load(SceneDataTables::kResourcePath));
    if (tables.Ok()) {
        data->ApplySceneData(tables.tables);
    } else {
        data->StopStartUp(tables.error);
    }
    engine.CreateObject("KeySetter")->AddComponent<PrefsKeySetter>(ReadPrefsSettings(engine));
}

void BuildLoadingScreen(Engine& engine) {
    SceneKit kit(engine);
    kit.UiCamera("UICamera");

    GameObject* ui = kit.Object("UI", nullptr);
    kit.AddSprite(kit.Object("LoadingScreen", ui),
                  {SceneKit::kScreenWidth, SceneKit::kScreenHeight}, Color::White(), 0,
                  "Loading_Screen");

    Sprite* panel = kit.AddSprite(kit.Object("ErrorPanel", ui, {0, LoadingStatus::kPanelY}),
                                  {SceneKit::kScreenWidth, LoadingStatus::kPanelHeight},
                                  Color::FromHex("1A1020E0"), 1);
    panel->SetEnabled(false);

    GameObject* status = kit.Object("Status", ui, {0, -730});
    Label* label = kit.AddLabel(status, {SceneKit::kScreenWidth - 100, 260}, "Loading...", 52, 2,
                                Label::Overflow::Wrap);
    auto* loading = status->AddComponent<LoadingStatus>();
    loading->label = label;
    loading->panel = panel;
}

} // namespace

std::unique_ptr<PrefsStore> OpenPlayerStore(std::string_view dataDir) {
    const std::optional<std::filesystem::path> folder = SqlitePrefsStore::DataFolder(dataDir);
    if (!folder) {
        const std::string why = "no data folder (no --data-dir, XDG_DATA_HOME or HOME)";
        Log::Error("progress store: " + why + "; this run's progress is not saved");
        return std::make_unique<MemoryPrefsStore>(StoreFault{StoreFault::Kind::NoFolder, why});
    }
    auto store = std::make_unique<SqlitePrefsStore>(*folder);
    if (!store->IsOpen()) {
        // The real store stays as it is on disk; this run keeps its progress in memory and
        // the screen says that nothing is saved.
        Log::Error("progress store: " + store->Problem() + "; this run's progress is not saved");
        return std::make_unique<MemoryPrefsStore>(store->Fault());
    }
    return store;
}

void BuildPreLoaderScene(Engine& engine, const GameSetup& setup) {
    BuildPreLoaderSceneWithStore(engine, OpenPlayerStore(setup.dataDir), setup.quickStart);
}

void BuildPreLoaderSceneWithStore(Engine& engine, std::unique_ptr<PrefsStore> store,
                                  const std::optional<QuickStart>& quickStart) {
    BuildDataObject(engine, std::move(store));
    BuildLoadingScreen(engine);
    if (quickStart) {
        engine.CreateObject("QuickStart")->AddComponent<QuickStarter>(*quickStart);
    }
}

} // namespace mk
