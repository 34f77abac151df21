/*
 * Runs the program from its parsed command line to its exit code, which App::Main returns. It
 * settles the options, builds the front end, router, engine and optional bot in one RunState,
 * loads the first scene, and hands the frame loop to the Simulation or the front end. App::Finish
 * then writes the record, the dump and the reports. The order matters: the store and the stage
 * counts can be checked only after the scene load has made the DataManager, so both checks sit
 * between that load and the first frame. Bad input ends the run early through a message on `err`.
 */
#include "app/App.h"

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/AutoplayRouter.h"
#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "app/HeadlessFrontEnd.h"
#include "app/InputRecorder.h"
#include "app/Replay.h"
#include "app/SceneDump.h"
#include "app/Screenshotter.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "app/Simulation.h"
#include "app/SoakCheck.h"
#include "app/bot/CampaignPolicy.h"
#include "app/bot/CampaignReport.h"
#include "app/bot/PlayerDeck.h"
#include "app/bot/PlayerLevels.h"
#include "data/DataManager.h"
#include "data/TowerTableReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/store/OutputFile.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreFault.h"
#include "platform/ui/UiRouter.h"
#include "scenes/GameScenes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>

namespace mk {

namespace {

// Why the chosen stage is not one of the game's, by the stage counts of the scene data that
// the pre-loader has read; nothing when it is (or when start-up has stopped, which says why).
std::optional<std::string> StageProblem(const StageChoice& choice) {
    const DataManager* data = DataManager::instance;
    if (data == nullptr || data->StartUpFailed())
        return std::nullopt;
    const size_t chapter = static_cast<size_t>(choice.chapter);
    // A chapter past the end of StageCount counts as having 0 stages, so each stage of it is
    // refused. A negative chapter becomes a huge size_t and takes the same way.
    const int stages = chapter < data->StageCount.size() ? data->StageCount[chapter] : 0;
    if (choice.stage < stages)
        return std::nullopt;
    // The choice counts from 0 and the message from 1: with 10 stages in chapter index 2, stage
    // index 9 passes and stage index 10 gives "--stage 3:11: chapter 3 has 10 stages".
    return "--stage " + std::to_string(choice.chapter + 1) + ":" +
           std::to_string(choice.stage + 1) + ": chapter " + std::to_string(choice.chapter + 1) +
           " has " + std::to_string(stages) + " stages";
}

// Everything the frame loop uses. It lives on the heap: in the browser the loop goes on in the
// page's animation frames after App::Main's stack is gone. Members go in the order they are
// made, so each outlives those that point at it (the router outlives the engine).
struct RunState {
    std::optional<ScriptRunner> script;
    std::unique_ptr<FrontEnd> frontEnd;
    UiRouter router;
    Engine engine;
    Replay recording;
    // Built with references to the router and the recording above, and the bot's router below with
    // references to the bot and to whichever router it wraps. Destruction runs from the last
    // member up, so moving one of these above what it refers to would leave a dangling reference.
    std::optional<InputRecorder> recorder;
    std::optional<Autoplay> bot;
    std::optional<AutoplayRouter> botRouter;
    std::optional<SoakCheck> soak;
};

// Why the run must not go on with the store the pre-loader opened, with its exit code: another
// copy of the game holds the folder (a window still runs, its loading screen saying so), or
// the --data-dir asked for cannot be made.
std::optional<int> StoreRefusal(const AppOptions& options, std::ostream& err) {
    const DataManager* data = DataManager::instance;
    if (data == nullptr)
        return std::nullopt;
    const StoreFault& fault = data->Store().Fault();
    if (fault.kind == StoreFault::Kind::InUse) {
        err << "mergekeep: " << fault.cause << "; close the other copy first\n";
        // With a window this returns nothing, so App::Main goes on; it asks StoreInUse again after
        // the loop to give the exit code.
        return options.headless ? std::optional<int>(CommandLine::kExitInUse) : std::nullopt;
    }
    // Only a folder that was asked for stops the run. When no --data-dir was given, the same fault
    // is let through here.
    if (fault.kind == StoreFault::Kind::NoFolder && !options.dataDir.empty()) {
        err << "mergekeep: --data-dir " << options.dataDir << ": " << fault.cause << "\n";
        return CommandLine::kExitUsage;
    }
    return std::nullopt;
}

bool StoreInUse() {
    const DataManager* data = DataManager::instance;
    return data != nullptr && data->Store().Fault().kind == StoreFault::Kind::InUse;
}

// Writes an output file of the run, saying why on `err` when it cannot.
bool WriteOutput(const std::string& path, std::string_view text, std::string_view what,
                 std::ostream& err) {
    // OutputFile::Write answers with the reason for a failure, so an empty string means the file
    // was written.
    const std::string why = OutputFile::Write(path, text);
    if (!why.empty())
        err << "mergekeep: cannot write the " << what << " " << path << ": " << why << "\n";
    return why.empty();
}

} // namespace

int App::Main(std::span<const std::string_view> args, const char* argv0, const Providers& providers,
              std::ostream& out, std::ostream& err) {
    CommandLine::Result cl = CommandLine::Parse(args);
    if (cl.outcome == CommandLine::Outcome::Help) {
        out << CommandLine::HelpText();
        return CommandLine::kExitOk;
    }
    // Prints and returns the exit code in one go, so that a check can leave App::Main with a
    // single return statement.
    auto usage = [&](const std::string& message) {
        err << "mergekeep: " << message << " (see mergekeep --help)\n";
        return CommandLine::kExitUsage;
    };
    if (cl.outcome == CommandLine::Outcome::Error)
        return usage(cl.error);
    if (cl.outcome == CommandLine::Outcome::SimulateHeader) {
        out << Simulation::CsvHeader() << "\n";
        return CommandLine::kExitOk;
    }
    // A replay starts the run as the recorded one started: its seed, its stage or scene.
    std::optional<Replay> replay;
    if (!cl.options.replayPath.empty()) {
        Loaded<Replay> read = Replay::ReadFile(cl.options.replayPath);
        if (!read.Ok())
            return usage("the replay " + read.error);
        replay = std::move(read.value);
        // The replay's values replace those given on the command line. The stage is cleared first,
        // because a stage left over from the command line would win over the replay's scene
        // further down.
        cl.options.seed = replay->seed;
        cl.options.scene = replay->scene;
        cl.options.stage.reset();
        if (replay->stage)
            cl.options.stage = StageChoice{replay->stage->first, replay->stage->second};
    }
    // A recorded or measured run needs its seed written down: one is drawn when none is given.
    if (!cl.options.seed &&
        (!cl.options.recordPath.empty() || cl.options.simulate || cl.options.soak ||
         !cl.options.campaign.empty() || cl.options.autoplay != AutoplayKind::None))
        cl.options.seed =
            (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    // A soak and a campaign play from the lobby.
    if ((cl.options.soak || !cl.options.campaign.empty()) && !cl.options.stage && !cl.options.scene)
        cl.options.scene = static_cast<int>(SceneEnum::Lobby);
    // Bound once the seed and the scene are settled; from here on the options are only read.
    const AppOptions& options = cl.options;
    Log::SetVerbose(options.verbose);

    auto run = std::make_unique<RunState>();
    // The script is read whole before anything runs: a script that does not read runs nothing.
    std::optional<ScriptRunner>& script = run->script;
    if (!options.scriptPath.empty()) {
        std::error_code sizeError;
        // The size is asked before reading so that an oversized script is never loaded into
        // memory. An error here is passed over on purpose: the read below fails for a missing file
        // and reports it.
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
    // Only a folder named by the user is checked here; the default root goes on unchecked.
    if (!options.resourcesDir.empty() && !std::filesystem::is_directory(resources, ec))
        return usage("no resources folder at " + options.resourcesDir);

    std::unique_ptr<FrontEnd>& frontEnd = run->frontEnd;
    // Headless always gets a front end, with a null offscreen part when there is no provider for
    // it. The null check below is therefore for windowed runs.
    if (options.headless)
        frontEnd = std::make_unique<HeadlessFrontEnd>(providers.offscreen ? providers.offscreen()
                                                                          : nullptr);
    else if (providers.windowed)
        frontEnd = providers.windowed();
    if (!frontEnd)
        return usage("this build has no window; run it with --headless");

    UiRouter& router = run->router;
    Engine& engine = run->engine;
    engine.GetResources().SetRoot(resources);
    // Seeding comes before the scene load, so random numbers drawn from the engine during the load
    // already follow the seed. Without a seed the generator stays as the engine made it.
    if (options.seed)
        engine.GetRandom().Seed(*options.seed);
    engine.SetInputRouter(&router);
    // The bot acts after the routing, the recorder writes down what the engine took in.
    Replay& recording = run->recording;
    recording.frameTime = options.frameTime;
    // The 0 never reaches a record file: a run with a record path has had a seed drawn above if
    // none was given.
    recording.seed = options.seed.value_or(0);
    if (options.stage)
        recording.stage = std::pair{options.stage->chapter, options.stage->stage};
    else
        recording.scene = options.scene;
    // The recorder is made for every run, but it is put in the input chain only when a record path
    // is given. Finish reads its frame count under the same condition.
    InputRecorder& recorder = run->recorder.emplace(router, recording);
    // The casts give both branches of the conditional one type, the shared base, so that a
    // reference to the chosen router can be bound.
    InputRouter& routed = options.recordPath.empty() ? static_cast<InputRouter&>(router)
                                                     : static_cast<InputRouter&>(recorder);
    std::optional<Autoplay>& bot = run->bot;
    std::optional<AutoplayRouter>& botRouter = run->botRouter;
    const CampaignPolicy* campaign = CampaignPolicy::Find(options.campaign);
    if (options.autoplay != AutoplayKind::None || options.soak || campaign) {
        // The first match wins: soak, then campaign, then simulate. A soak or campaign thus keeps
        // its own behaviour at a battle's result even if --simulate is also set.
        const Autoplay::AtResult atResult = options.soak       ? Autoplay::AtResult::Alternate
                                            : campaign         ? Autoplay::AtResult::Campaign
                                            : options.simulate ? Autoplay::AtResult::Stop
                                                               : Autoplay::AtResult::NextOrLobby;
        // A campaign brings its own bot, whatever --autoplay says. A soak without --autoplay gets
        // the good one.
        const AutoplayKind kind = campaign                                 ? campaign->bot
                                  : options.autoplay == AutoplayKind::None ? AutoplayKind::Good
                                                                           : options.autoplay;
        bot.emplace(kind, atResult, options.seed.value_or(0));
        bot->SetTimeCap(options.timeCap);
        if (campaign) {
            bot->SetShopOrder(campaign->shopOrder);
            bot->SetMaxLosses(options.maxLosses);
            bot->SetStageChooser(StageChooser(campaign->replayAfterLosses));
        }
        // The bot's router wraps the one chosen above. With recording and a bot the engine calls
        // botRouter, which holds the recorder, which holds the plain router.
        botRouter.emplace(routed, *bot);
        engine.SetInputRouter(&*botRouter);
    } else {
        engine.SetInputRouter(&routed);
    }
    // The game's own scenes after the pre-loader need its data object: they start through it.
    int scene = options.scene.value_or(GameScenes::StartScene());
    std::optional<QuickStart> quickStart;
    // A chosen stage wins over a chosen scene. The battle scene asked for without a stage gets a
    // default StageChoice.
    if (options.stage || scene == static_cast<int>(SceneEnum::Ingame))
        quickStart = QuickStart{SceneEnum::Ingame, options.stage.value_or(StageChoice{})};
    else if (scene == static_cast<int>(SceneEnum::Lobby))
        quickStart = QuickStart{SceneEnum::Lobby, {}};
    // The wanted scene now travels in quickStart and the pre-loader is loaded in its place. Other
    // scene numbers keep their value and are loaded directly.
    if (quickStart)
        scene = GameScenes::StartScene();
    // Has to come before the first output file is written, since it tells OutputFile which folder
    // holds the store. If no data folder can be found, an empty path is passed.
    OutputFile::ProtectStoreIn(
        SqlitePrefsStore::DataFolder(options.dataDir).value_or(std::filesystem::path()));
    GameScenes::Register(engine, GameSetup{options.dataDir, quickStart});
    if (!engine.Scenes().Has(scene))
        return usage("there is no scene " + std::to_string(scene));
    // Loads at once rather than at the next frame, because the checks below read what the load
    // produced.
    engine.Scenes().LoadNow(scene);
    if (std::optional<int> refused = StoreRefusal(options, err))
        return *refused;
    if (options.stage) {
        if (std::optional<std::string> problem = StageProblem(*options.stage))
            return usage(*problem);
    }
    if (options.playerLevels)
        engine.CreateObject("PlayerLevels")
            ->AddComponent<PlayerLevels>(options.playerLevels->home, options.playerLevels->tower);
    if (options.deck) {
        // The deck is checked against the table the data object is about to read; a table that
        // does not read stops the start-up, which says why.
        const TowerTableResult table =
            TowerTableReader::Read(engine.GetResources().Load(TowerTableReader::kResourcePath));
        if (table.Ok()) {
            if (std::optional<std::string> problem =
                    PlayerDeck::Problem(table.rows.size(), *options.deck))
                return usage(*problem);
        }
        engine.CreateObject("PlayerDeck")->AddComponent<PlayerDeck>(*options.deck);
    }

    // The script was parsed before the front end existed, so it gets its screenshotter only now.
    if (script)
        script->SetScreenshotter(frontEnd->GetScreenshotter());
    std::optional<SoakCheck>& soak = run->soak;
    if (options.soak)
        soak.emplace(*options.soak);
    int code = 0;
    // A headless run with a bot, replay or soak goes to the Simulation and bypasses the front
    // end's loop; the script is not passed to it. Otherwise ShowReplay is called as part of the
    // condition: when it accepts the replay, control falls to the last branch and the front end
    // runs it.
    if (options.headless && (bot || replay || soak)) {
        Simulation::Parts parts{bot ? &*bot : nullptr, replay ? &*replay : nullptr,
                                soak ? &*soak : nullptr};
        code = Simulation::Run(engine, options, parts, err);
    } else if (replay && !frontEnd->ShowReplay(*replay)) {
        return usage("this front end cannot show a replay; run it with --headless");
    } else {
        code = frontEnd->Run(engine, options, script ? &*script : nullptr);
    }
    // Overrides even a successful code, which is how a windowed run that was let past StoreRefusal
    // still reports the held store to its caller.
    if (StoreInUse())
        code = CommandLine::kExitInUse;
    return Finish(engine, options, code,
                  {&recorder, &recording, bot ? &*bot : nullptr, soak ? &*soak : nullptr}, out,
                  err);
}

// Runs whatever `code` the loop gave, so a failed run still leaves its record and final dump. A
// file that cannot be written turns the code into kExitFailed without skipping the next file.
int App::Finish(Engine& engine, const AppOptions& options, int code, const RunParts& parts,
                std::ostream& out, std::ostream& err) {
    if (!options.recordPath.empty()) {
        // The frame count is filled in before Write, which turns the recording into text.
        // PlaybackFault then looks at that same text; a fault found there is only a warning and
        // leaves the code alone.
        parts.recording->frames = parts.recorder->FramesSeen();
        const std::string record = parts.recording->Write();
        if (!WriteOutput(options.recordPath, record, "record", err))
            code = CommandLine::kExitFailed;
        else if (const std::string fault = parts.recording->PlaybackFault(record); !fault.empty())
            err << "mergekeep: the record " << options.recordPath << " is written, but " << fault
                << "\n";
    }
    if (!options.finalDumpPath.empty() &&
        !WriteOutput(options.finalDumpPath, SceneDump::Scene(engine).dump(2) + "\n", "dump", err))
        code = CommandLine::kExitFailed;
    // The row is printed only while the code is still ok, so a failed record or dump also holds it
    // back. Only the first battle is reported, and a run without one fails.
    if (options.simulate && code == CommandLine::kExitOk) {
        if (parts.bot->Battles().empty()) {
            err << "mergekeep: the battle did not reach its result\n";
            return CommandLine::kExitFailed;
        }
        out << Simulation::CsvRow(parts.bot->Battles().front(), options.autoplay,
                                  options.seed.value_or(0))
            << "\n";
    }
    // Rows go to `out` and the closing remark to `err`, so redirected output holds nothing but the
    // table. Battles are numbered from 1 in the order they are stored.
    if (!options.campaign.empty() && parts.bot) {
        // Every battle played is written, also of a run that was stopped early.
        const std::vector<Autoplay::BattleRecord>& battles = parts.bot->Battles();
        out << CampaignReport::Header() << "\n";
        for (size_t i = 0; i < battles.size(); ++i)
            out << CampaignReport::Row(battles[i], options.campaign, options.seed.value_or(0),
                                       static_cast<int>(i) + 1)
                << "\n";
        // A run that was neither cleared nor stopped by its losses gets no remark. The emptiness
        // check guards back(), and chapter 1, stage 4 as stored prints as 2:5.
        if (parts.bot->Cleared())
            err << "campaign: every stage cleared in " << battles.size() << " battles\n";
        else if (!battles.empty() && parts.bot->Stopped())
            err << "campaign: stopped after " << options.maxLosses << " losses on "
                << battles.back().chapter + 1 << ":" << battles.back().stage + 1 << "\n";
    }
    // A soak that failed prints no summary here, but one ended by a signal does, whatever its
    // code. Both openings end in a comma and share the rest of the sentence: "soak: 40 battles,
    // 9000 frames checked, ...".
    if (parts.soak && (code == CommandLine::kExitOk || parts.soak->Stopped())) {
        if (parts.soak->Stopped())
            out << "soak: stopped by a signal after " << parts.soak->BattlesPlayed() << " of "
                << parts.soak->BattlesWanted() << " battles, ";
        else
            out << "soak: " << parts.soak->BattlesPlayed() << " battles, ";
        out << parts.soak->FramesChecked() << " frames checked, no invariant broken (stored "
            << "progress read back " << parts.soak->StoreChecks() << " times)\n";
    }
    return code;
}

} // namespace mk
