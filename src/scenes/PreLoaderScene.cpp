#include "scenes/PreLoaderScene.h"

#include "data/DataManager.h"
#include "data/PrefsKeySetter.h"
#include "data/SceneDataTables.h"
#include "data/SoundManager.h"
#include "data/TowerPictures.h"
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
#include "platform/ui/ScreenAnchor.h"
#include "platform/ui/Sprite.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"

#include <utility>

namespace mk {

namespace {

// The title's line height in interface units: about 58 pixels on a 960 pixel tall screen.
constexpr float kTitleFont = 120;
constexpr float kStatusWidth = 860;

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

void GrowWithScreen(GameObject& o, uint8_t edges, bool growWidth, bool growHeight) {
    auto* anchor = o.AddComponent<ScreenAnchor>();
    anchor->edges = edges;
    anchor->growWidth = growWidth;
    anchor->growHeight = growHeight;
    anchor->design = {SceneKit::kScreenWidth, SceneKit::kScreenHeight};
}

// A flat fill behind the loading picture that grows with the screen: the picture keeps its
// own shape, so a taller or wider screen shows the fills beside it.
void AddBackdrop(SceneKit& kit, GameObject* ui, std::string_view name, Vector2 at, Vector2 size,
                 std::string_view colour, uint8_t edges, bool growHeight) {
    GameObject* o = kit.Object(name, ui, at);
    kit.AddSprite(o, size, Color::FromHex(colour), -2);
    GrowWithScreen(*o, edges, true, growHeight);
}

// The game's name on a plate over the sky, between the home tower and an attack tower.
void BuildTitle(SceneKit& kit, GameObject* ui) {
    GameObject* title = kit.Object("Title", ui, {0, 775});
    kit.AddSprite(title, {1060, 300}, Color::FromHex("101828"), 1);
    Label* name =
        kit.AddLabel(kit.Object("Name", title, {0, 40}), {700, 150}, "MergeKeep", kTitleFont, 3);
    name->color = Color::FromHex("FFD34D");
    Label* line = kit.AddLabel(kit.Object("Tagline", title, {0, -95}), {660, 60},
                               "Merge towers. Keep your home.", 40, 3);
    line->color = Color::FromHex("F4F1E8");
    kit.AddSprite(kit.Object("Home", title, {-435, 0}), {170, 250}, Color::White(), 3,
                  "Tower_Base_03");
    kit.AddSprite(kit.Object("Tower", title, {435, 0}), {170, 250}, Color::White(), 3,
                  TowerPictures::Part(TowerClass::Attack, "Bow", 3));
}

void BuildLoadingScreen(Engine& engine) {
    SceneKit kit(engine);
    kit.UiCamera("UICamera");

    GameObject* ui = kit.Object("UI", nullptr);
    // The picture's sky and, from its hills down, its grass.
    AddBackdrop(kit, ui, "Sky", {0, 0}, {SceneKit::kScreenWidth, SceneKit::kScreenHeight}, "3A4FA8",
                ScreenAnchor::Centre, true);
    AddBackdrop(kit, ui, "Grass", {0, -750}, {SceneKit::kScreenWidth, 500}, "3F8F42",
                ScreenAnchor::Bottom, false);
    // The picture keeps its shape in the middle of a box as large as the screen.
    GameObject* picture = kit.Object("LoadingScreen", ui);
    kit.AddSprite(picture, {SceneKit::kScreenWidth, SceneKit::kScreenHeight}, Color::White(), 0,
                  "Loading_Screen");
    GrowWithScreen(*picture, ScreenAnchor::Centre, true, true);
    BuildTitle(kit, ui);

    Sprite* panel = kit.AddSprite(kit.Object("ErrorPanel", ui, {0, LoadingStatus::kPanelY}),
                                  {SceneKit::kScreenWidth, LoadingStatus::kPanelHeight},
                                  Color::FromHex("1A1020E0"), 4);
    panel->SetEnabled(false);

    GameObject* status = kit.Object("Status", ui, {0, -730});
    // As wide as the ribbon's face; a stopped start-up's reason wraps in it.
    Label* label =
        kit.AddLabel(status, {kStatusWidth, 260}, "Loading...", 52, 5, Label::Overflow::Wrap);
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
