/*
 * Steps the engine frame by frame until a bot, a soak, a replay or the frame limit ends the run,
 * and turns the reason into an exit code. A turn looks at the ways to stop first, then feeds
 * recorded input, runs one frame and lets the soak check judge the result. The CSV methods stand
 * apart from the loop and format the record of one battle.
 */
#include "app/Simulation.h"

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/Replay.h"
#include "app/SoakCheck.h"
#include "app/StopSignal.h"
#include "data/DataManager.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace mk {

namespace {

// The battles a run may play: a soak's count, a campaign's every stage lost up to its limit,
// else one.
long long BattlesAtMost(const AppOptions& options) {
    if (options.soak)
        return *options.soak;
    if (options.campaign.empty())
        return 1;
    // Stages are summed over the chapters, and no data or no stages counts as one: chapters of 10
    // and 12 stages with 3 losses allowed give 66 battles.
    long long stages = 0;
    if (const DataManager* data = DataManager::instance)
        for (int count : data->StageCount)
            stages += count;
    return std::max(stages, 1LL) * options.maxLosses;
}

} // namespace

int Simulation::Run(Engine& engine, const AppOptions& options, const Parts& parts,
                    std::ostream& err) {
    size_t eventCursor = 0;
    size_t timeCursor = 0;
    const float frameTime = parts.replay ? parts.replay->frameTime : options.frameTime;
    // The division is cut to whole frames before it is multiplied: a cap of 480 seconds with
    // frames of 0.5 gives 1200 frames a battle, so 3 battles allow 3600.
    const long long limit =
        parts.replay ? parts.replay->frames
        : options.frames
            ? *options.frames
            : static_cast<long long>((options.timeCap + kLimitMarginSeconds) / frameTime) *
                  BattlesAtMost(options);
    // An interrupt or termination signal stops the run after the frame it is in; the run still
    // writes what it recorded and a soak reports what it checked, so a long soak can be ended
    // early with its figures.
    StopSignal::Install();
    for (long long frame = 0; frame < limit; ++frame) {
        if (StopSignal::Asked() != 0) {
            if (parts.soak) {
                parts.soak->NoteStopped();
                return CommandLine::kExitFailed;
            }
            return StopSignal::ExitCode();
        }
        if (!engine.FatalError().empty()) {
            err << "mergekeep: the game stopped: " << engine.FatalError() << "\n";
            return CommandLine::kExitFailed;
        }
        if (parts.bot && parts.bot->Stopped())
            return CommandLine::kExitOk;
        if (parts.soak && parts.soak->Done())
            return CommandLine::kExitOk;
        float length = frameTime;
        if (parts.replay) {
            parts.replay->Feed(engine.GetInput(), frame, eventCursor);
            length = parts.replay->FrameLength(frame, timeCursor);
        }
        engine.RunFrame(length);
        if (parts.soak &&
            !parts.soak->AfterFrame(
                engine, parts.bot ? static_cast<long long>(parts.bot->Battles().size()) : 0, err))
            return CommandLine::kExitFailed;
    }
    // The loop looks for a fatal error only before a frame, so one raised by the last frame is
    // caught here.
    if (!engine.FatalError().empty()) {
        err << "mergekeep: the game stopped: " << engine.FatalError() << "\n";
        return CommandLine::kExitFailed;
    }
    // Reaching the limit is the normal end of a replay or of a given frame count; under the
    // computed limit it fails the run.
    if (!parts.replay && !options.frames && (parts.bot || parts.soak)) {
        err << "mergekeep: the bot's run did not end within " << limit << " frames\n";
        return CommandLine::kExitFailed;
    }
    return CommandLine::kExitOk;
}

std::string Simulation::CsvHeader() {
    return "chapter,stage,bot,seed,won,waves_survived,home_health,elixir_earned,elixir_spent,"
           "towers_placed,towers_merged,game_seconds,stalled,coins_earned";
}

std::string Simulation::CsvRow(const Autoplay::BattleRecord& b, AutoplayKind kind, uint64_t seed) {
    char line[256];
    // The fields must keep the order of CsvHeader. Chapter and stage count from 0 in the record
    // and from 1 in the row.
    std::snprintf(line, sizeof line, "%d,%d,%s,%llu,%d,%d,%.2f,%.2f,%.2f,%d,%d,%.2f,%d,%.0f",
                  b.chapter + 1, b.stage + 1, kind == AutoplayKind::Good ? "good" : "naive",
                  static_cast<unsigned long long>(seed), b.won ? 1 : 0, b.wavesSurvived,
                  b.homeHealth, b.elixirEarned, b.elixirSpent, b.towersPlaced, b.towersMerged,
                  b.gameSeconds, b.stalled ? 1 : 0, b.coinsAfter - b.coinsBefore);
    return line;
}

} // namespace mk
