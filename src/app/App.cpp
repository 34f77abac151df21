#include "app/App.h"

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "app/HeadlessFrontEnd.h"
#include "app/Screenshotter.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "data/DataManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/UiRouter.h"
#include "scenes/GameScenes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

namespace mk {

namespace {

// Why the chosen stage is not one of the game's, by the stage counts of the scene data that
// the pre-loader has read; nothing when it is (or when start-up has stopped, which says why).
std::optional<std::string> StageProblem(const StageChoice& choice) {
    const DataManager* data = DataManager::instance;
    if (data == nullptr || data->StartUpFailed())
        return std::nullopt;
    const size_t chapter = static_cast<size_t>(choice.chapter);
    const int stages = chapter < data->StageCount.size() ? data->StageCount[chapter] : 0;
    if (choice.stage < stages)
        return std::nullopt;
    return "--stage " + std::to_string(choice.chapter + 1) + ":" +
           std::to_string(choice.stage + 1) + ": chapter " + std::to_string(choice.chapter + 1) +
           " has " + std::to_string(stages) + " stages";
}

} // namespace

int App::Main(std::span<const std::string_view> args, const char* argv0, const Providers& providers,
              std::ostream& out, std::ostream& err) {
    CommandLine::Result cl = CommandLine::Parse(args);
    if (cl.outcome == CommandLine::Outcome::Help) {
        out << CommandLine::HelpText();
        return CommandLine::kExitOk;
    }
    auto usage = [&](const std::string& message) {
        err << "mergekeep: " << message << " (see mergekeep --help)\n";
        return CommandLine::kExitUsage;
    };
    if (cl.outcome == CommandLine::Outcome::Error)
        return usage(cl.error);
    const AppOptions& options = cl.options;
    Log::SetVerbose(options.verbose);

    // The script is read whole before anything runs: a script that does not read runs nothing.
    std::optional<ScriptRunner> script;
    if (!options.scriptPath.empty()) {
        std::error_code sizeError;
        const std::uintmax_t bytes = std::filesystem::file_size(options.scriptPath, sizeError);
        if (!sizeError && bytes > ScriptParser::kMaxScriptBytes)
            return usage("the script " + options.scriptPath + " is over " +
                         std::to_string(ScriptParser::kMaxScriptBytes >> 20) + " MB");
        std::optional<std::string> text = Resources::ReadFile(options.scriptPath);
        if (!text)
            return usage("cannot read the script " + options.scriptPath);
        ScriptParser::Result parsed = ScriptParser::Parse(*text);
        if (!parsed.Ok()) {
            for (const ScriptParser::Error& e : parsed.errors)
                err << options.scriptPath << ":" << e.line << ": " << e.message << "\n";
            return CommandLine::kExitUsage;
        }
        script.emplace(std::move(parsed.commands), options.scriptPath, options.frameTime, out, err);
    }

    std::filesystem::path resources = options.resourcesDir.empty()
                                          ? Resources::FindDefaultRoot(argv0)
                                          : std::filesystem::path(options.resourcesDir);
    std::error_code ec;
    if (!options.resourcesDir.empty() && !std::filesystem::is_directory(resources, ec))
        return usage("no resources folder at " + options.resourcesDir);

    std::unique_ptr<FrontEnd> frontEnd;
    if (options.headless)
        frontEnd = std::make_unique<HeadlessFrontEnd>(providers.offscreen ? providers.offscreen()
                                                                          : nullptr);
    else if (providers.windowed)
        frontEnd = providers.windowed();
    if (!frontEnd)
        return usage("this build has no window; run it with --headless");

    // The router outlives the engine that points at it.
    UiRouter router;
    Engine engine;
    engine.GetResources().SetRoot(resources);
    if (options.seed)
        engine.GetRandom().Seed(*options.seed);
    engine.SetInputRouter(&router);
    // The game's own scenes after the pre-loader need its data object: they start through it.
    int scene = options.scene.value_or(GameScenes::StartScene());
    std::optional<QuickStart> quickStart;
    if (options.stage || scene == static_cast<int>(SceneEnum::Ingame))
        quickStart = QuickStart{SceneEnum::Ingame, options.stage.value_or(StageChoice{})};
    else if (scene == static_cast<int>(SceneEnum::Lobby))
        quickStart = QuickStart{SceneEnum::Lobby, {}};
    if (quickStart)
        scene = GameScenes::StartScene();
    GameScenes::Register(engine, GameSetup{options.dataDir, quickStart});
    if (!engine.Scenes().Has(scene))
        return usage("there is no scene " + std::to_string(scene));
    engine.Scenes().LoadNow(scene);
    if (options.stage) {
        if (std::optional<std::string> problem = StageProblem(*options.stage))
            return usage(*problem);
    }

    if (script)
        script->SetScreenshotter(frontEnd->GetScreenshotter());
    return frontEnd->Run(engine, options, script ? &*script : nullptr);
}

} // namespace mk
