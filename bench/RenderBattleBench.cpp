// A real crowded battle drawn through the game's renderer: stage 3:10 played by the good bot
// (seed 7) in this process, as `mergekeep --stage 3:10 --autoplay good --seed 7` plays it,
// through a front end of this benchmark that runs the frames without a window, then draws the
// battle at a phone's game area (1080x1920) into the offscreen software canvas.
// - CrowdedBattleFrame: one frame drawn through the software renderer (what a page without
//   WebGL draws with).
// - CrowdedBattleFrameGl: the same through an accelerated renderer of a hidden window (where
//   there is a display: under xvfb-run that is GL in software, so its time says little; its
//   counts are a GL renderer's).
// - draw_calls and texture_binds: the frame's draws as a GL renderer runs them (consecutive
//   draws from one texture under one clip are one call; a bind is a change of texture);
//   widgets, enemies and towers say how crowded the frame is; text_rasters_per_frame and
//   sprite_rasters_per_frame count what the ten seconds of play drawn before it made anew.
// - LobbyFrame and LobbyFrameGl: the lobby's stage page (`--scene 1`) drawn the same ways.
// With MERGEKEEP_RENDER_SHOTS=DIR set, the runs are also written as PNGs into DIR at each of
// their shot times below, to compare two builds' pictures pixel by pixel.

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/FrontEnd.h"
#include "app/GameRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/RenderCanvas.h"
#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

const std::filesystem::path kResources = std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources";

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// A run to draw: its arguments besides the data and resources folders, the game seconds at
// which its shots are taken (the last is the frame measured) and the shots' name.
struct Play {
    std::vector<std::string_view> args;
    std::vector<int> shotSeconds;
    std::string name;
};

const Play kBattle{
    {"--stage", "3:10", "--autoplay", "good", "--seed", "7"}, {20, 120, 300}, "battle"};
// The lobby's stage page, after the pre-loader and the lobby's opening.
const Play kLobby{{"--scene", "1", "--seed", "5"}, {6}, "lobby"};
// Frames drawn one by one before the last shot.
constexpr long long kDrawnFrames = 600;

int Active(mk::Engine& engine, std::string_view tag) {
    int n = 0;
    for (const mk::GameObject* o : engine.Tree().FindWithTag(tag))
        n += o->ActiveInHierarchy() ? 1 : 0;
    return n;
}

// A hidden window's accelerated renderer, drawn into as the window's game area.
class HiddenWindowCanvas : public mk::RenderCanvas {
public:
    static std::unique_ptr<HiddenWindowCanvas> Create(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return nullptr;
        auto canvas = std::unique_ptr<HiddenWindowCanvas>(new HiddenWindowCanvas);
        canvas->window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (canvas->window)
            canvas->renderer = SDL_CreateRenderer(canvas->window, -1, SDL_RENDERER_ACCELERATED);
        if (canvas->renderer == nullptr)
            return nullptr;
        canvas->size = {static_cast<float>(width), static_cast<float>(height)};
        return canvas;
    }
    ~HiddenWindowCanvas() override {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Renderer* Renderer() override { return renderer; }
    mk::Vector2 GameSize() const override { return size; }
    void BeginFrame() override {
        ClearFrame(renderer, 0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
    }

private:
    HiddenWindowCanvas() = default;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    mk::Vector2 size;
};

enum class Canvas { Software, Accelerated };

// Plays the run's frames to each shot time and draws the battle there; at the last one the
// benchmark's loop draws that frame again and again.
class DrawingFrontEnd : public mk::FrontEnd {
public:
    DrawingFrontEnd(benchmark::State& state, const Play& play, Canvas kind, bool& drawn)
        : state(state), play(play), kind(kind), drawn(drawn) {}

    int Run(mk::Engine& engine, const mk::AppOptions& options, mk::ScriptRunner*) override {
        engine.SetScreenSize({kWidth, kHeight});
        if (kind == Canvas::Software)
            canvas = mk::OffscreenCanvas::Create(kWidth, kHeight);
        else
            canvas = HiddenWindowCanvas::Create(kWidth, kHeight);
        if (!canvas)
            return 1;
        const std::string suffix = kind == Canvas::Software ? "" : "_gl";
        renderer = std::make_unique<mk::GameRenderer>(*canvas, engine.GetResources().Root());
        const char* shots = std::getenv("MERGEKEEP_RENDER_SHOTS");
        long long frame = 0;
        mk::SceneRenderer& scene = renderer->Renderer();
        uint64_t texts = 0;
        uint64_t pictures = 0;
        long long drawnFrames = 0;
        for (const int seconds : play.shotSeconds) {
            const auto end = static_cast<long long>(seconds / options.frameTime);
            // The last seconds before the shot are drawn frame by frame, as a window draws
            // them, to count the texts and pictures made anew.
            const long long drawnFrom = std::max(frame, end - kDrawnFrames);
            drawnFrames = end - drawnFrom;
            for (; frame < end; ++frame) {
                engine.RunFrame(options.frameTime);
                if (frame == drawnFrom) {
                    texts = scene.Texts().RasterCount();
                    pictures = scene.Sprites().RasterCount();
                }
                if (frame >= drawnFrom)
                    scene.Render(engine);
            }
            if (shots)
                canvas->SavePng(std::filesystem::path(shots) /
                                (play.name + "_" + std::to_string(seconds) + suffix + ".png"));
        }
        const double perFrame = 1.0 / static_cast<double>(std::max(1LL, drawnFrames));
        state.counters["text_rasters_per_frame"] =
            static_cast<double>(scene.Texts().RasterCount() - texts) * perFrame;
        state.counters["sprite_rasters_per_frame"] =
            static_cast<double>(scene.Sprites().RasterCount() - pictures) * perFrame;
        for (auto _ : state)
            scene.Render(engine);
        const mk::SceneRenderer::Counts& counts = scene.LastCounts();
        state.counters["widgets"] = counts.widgets;
        state.counters["draws"] = counts.draws;
        state.counters["draw_calls"] = counts.drawCalls;
        state.counters["texture_binds"] = counts.textureBinds;
        state.counters["overdraw"] = counts.pixelsDrawn / (kWidth * kHeight);
        state.counters["pages"] = scene.Atlas().Pages();
        state.counters["enemies"] = Active(engine, "Enemy");
        state.counters["towers"] = Active(engine, "Attacker");
        drawn = true;
        return 0;
    }

private:
    benchmark::State& state;
    const Play& play;
    Canvas kind;
    bool& drawn;
    mk::SdlRuntime runtime;
    std::unique_ptr<mk::RenderCanvas> canvas;
    std::unique_ptr<mk::GameRenderer> renderer;
};

void DrawPlay(benchmark::State& state, const Play& play, Canvas kind) {
    mk::Log::SetConsole(false);
    char folder[] = "/tmp/mergekeep-renderbattle-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no work folder");
        return;
    }
    const std::string data = std::string(folder) + "/data";
    const std::string resources = kResources.string();
    std::vector<std::string_view> args = play.args;
    args.insert(args.end(), {"--data-dir", data, "--resources", resources});
    bool drawn = false;
    mk::App::Providers providers;
    providers.windowed = [&]() -> std::unique_ptr<mk::FrontEnd> {
        return std::make_unique<DrawingFrontEnd>(state, play, kind, drawn);
    };
    std::ostringstream out;
    std::ostringstream err;
    const int code = mk::App::Main(args, nullptr, providers, out, err);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (code != 0 || !drawn)
        state.SkipWithError(("the run did not play (or no such renderer): " + err.str()).c_str());
}
void CrowdedBattleFrame(benchmark::State& state) {
    DrawPlay(state, kBattle, Canvas::Software);
}
void CrowdedBattleFrameGl(benchmark::State& state) {
    DrawPlay(state, kBattle, Canvas::Accelerated);
}
void LobbyFrame(benchmark::State& state) {
    DrawPlay(state, kLobby, Canvas::Software);
}
void LobbyFrameGl(benchmark::State& state) {
    DrawPlay(state, kLobby, Canvas::Accelerated);
}
BENCHMARK(CrowdedBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(CrowdedBattleFrameGl)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(LobbyFrame)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(LobbyFrameGl)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
