// Whole stages played headless by a bot, as a balance run plays them: the program from its
// command line (`--simulate --stage C:S --autoplay KIND --seed N`), a fresh player's store in
// a folder of its own each time, the pre-loader, the battle to its result popup.
// - One process: each chapter's first, middle and last stage (1, 5, 10), each bot, a new seed
//   each iteration. Reported as
//   game seconds per wall second (`game_x`) and per second of this process's processor time
//   (`game_x_cpu`: the same without the waits for the disk, which a busy machine stretches).
//   Aim: at least 3000x, no stage under 2500x.
// - Every core: as many processes as the cores this program may run on (its affinity mask),
//   each playing the stage with its own seed; `game_x` is their game seconds together per
//   wall second, `procs` the number of processes.
#include "app/App.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::filesystem::path kResources = std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources";

// A folder for this bench's stores, made at the first use and removed when the program ends
// (forked players end with _exit and leave it to the parent).
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mergekeep-stagebench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = pattern;
    }
    ~WorkFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

const std::filesystem::path& Work() {
    static const WorkFolder folder;
    return folder.path;
}

const char* BotName(int64_t bot) {
    return bot == 0 ? "naive" : "good";
}

// Plays one stage in this process with a fresh store; the game seconds of the battle, or a
// negative number when the run failed.
double PlayStage(int64_t chapter, int64_t stage, int64_t bot, long long seed) {
    const std::filesystem::path data =
        Work() / ("s" + std::to_string(seed) + "p" + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    const std::string stageText = std::to_string(chapter) + ":" + std::to_string(stage);
    const std::string seedText = std::to_string(seed);
    const std::string dataText = data.string();
    const std::string resources = kResources.string();
    const std::vector<std::string_view> args = {
        "--simulate", "--stage",    stageText, "--autoplay",  BotName(bot), "--seed",
        seedText,     "--data-dir", dataText,  "--resources", resources};
    std::ostringstream out;
    std::ostringstream err;
    const int code = mk::App::Main(args, nullptr, {}, out, err);
    std::filesystem::remove_all(data, ec);
    if (code != 0)
        return -1;
    // The last column of the balance row is the battle's game seconds.
    const std::string row = out.str();
    const size_t comma = row.rfind(',');
    double seconds = -1;
    if (comma == std::string::npos ||
        std::from_chars(row.data() + comma + 1, row.data() + row.size(), seconds).ec != std::errc{})
        return -1;
    return seconds;
}

double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Stage by chapter and stage (from 1), bot 0 naive or 1 good.
void BM_StageOneProcess(benchmark::State& state) {
    mk::Log::SetConsole(false);
    double gameSeconds = 0;
    long long seed = 1;
    const double processorStart = ProcessorSeconds();
    for (auto _ : state) {
        const double played = PlayStage(state.range(0), state.range(1), state.range(2), seed++);
        if (played < 0) {
            state.SkipWithError("the stage did not reach its result");
            return;
        }
        gameSeconds += played;
    }
    state.SetLabel(std::to_string(state.range(0)) + ":" + std::to_string(state.range(1)) + " " +
                   BotName(state.range(2)));
    state.counters["game_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_x_cpu"] = gameSeconds / (ProcessorSeconds() - processorStart);
}
BENCHMARK(BM_StageOneProcess)
    ->ArgsProduct({{1, 2, 3}, {1, 5, 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int CoresAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return CPU_COUNT(&set);
}

// One process per allowed core, each playing the stage with its own seed; each child writes
// its game seconds to the pipe.
void BM_StageAllCores(benchmark::State& state) {
    mk::Log::SetConsole(false);
    const int procs = CoresAllowed();
    Work();
    double gameSeconds = 0;
    long long seed = 1000;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        std::vector<pid_t> children;
        for (int p = 0; p < procs; ++p) {
            const long long own = seed++;
            const pid_t child = fork();
            if (child == 0) {
                close(pipeEnds[0]);
                const double played =
                    PlayStage(state.range(0), state.range(1), state.range(2), own);
                const ssize_t wrote = write(pipeEnds[1], &played, sizeof played);
                _exit(wrote == sizeof played ? 0 : 1);
            }
            children.push_back(child);
        }
        close(pipeEnds[1]);
        bool failed = false;
        double played = 0;
        for (size_t i = 0; i < children.size(); ++i) {
            if (read(pipeEnds[0], &played, sizeof played) != sizeof played || played < 0)
                failed = true;
            else
                gameSeconds += played;
        }
        close(pipeEnds[0]);
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        }
        if (failed) {
            state.SkipWithError("a stage did not reach its result");
            return;
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + ":" + std::to_string(state.range(1)) + " " +
                   BotName(state.range(2)));
    state.counters["game_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["procs"] = procs;
}
BENCHMARK(BM_StageAllCores)
    ->Args({1, 1, 1})
    ->Args({2, 3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
