// One rendered frame of a crowded scene through the offscreen software renderer at 720x1280:
// 300 sprites (pictures of the art book), 60 labels of which 20 change every frame.
// Goal: at most 4 ms a frame (median of --benchmark_repetitions=10). The counters prove that
// text that does not change costs no rasterising: text_rasters_per_frame equals the number of
// labels that changed (20, and 0 when none do), sprite_rasters_per_frame is 0. draw_calls
// and texture_binds are the frame's draws as a GL renderer sends them: pictures and texts
// share the atlas's pages, so the frame is one call.
//
// Arguments: labels changing per frame, and the sprite sizes: 0 a battle's mix (60 towers
// of 90 px, 100 enemies of 60 px, 100 bullets of 24 px, 40 health bars of 60 x 8 px), 1 every
// sprite 64 to 96 px (a harder case: about twice the pixels to blend).

#include "media/ArtBook.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kResources = std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources";

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kSprites = 300;
constexpr int kLabels = 60;

// Sizes in pixels of a crowded battle: towers, enemies, bullets, health bars.
mk::Vector2 BattleSize(int i) {
    if (i < 60)
        return {90, 90};
    if (i < 160)
        return {60, 60};
    if (i < 260)
        return {24, 24};
    return {60, 8};
}

// The crowded scene: a camera showing one world unit per pixel, sprites of board size
// (64 to 96 pixels) spread over the screen, labels in rows.
class CrowdedScene {
public:
    CrowdedScene(int changingLabels, bool allLarge)
        : book(kResources / "art"), changing(changingLabels) {
        mk::Log::SetConsole(false);
        engine.SetScreenSize({kWidth, kHeight});
        canvas = mk::OffscreenCanvas::Create(kWidth, kHeight);
        if (!canvas)
            return;
        renderer = std::make_unique<mk::SceneRenderer>(
            *canvas, [this](std::string_view name) { return book.Svg(name); },
            kResources / "fonts/DejaVuSans-Bold.ttf");
        engine.CreateObject("Camera")->AddComponent<mk::Camera>()->orthographicSize = kHeight / 2;

        const std::vector<std::string> names =
            mk::ArtBook::AllNames(std::vector<std::string>{"Stand"});
        mk::Random random(7);
        for (int i = 0; i < kSprites; ++i) {
            mk::GameObject* o = engine.CreateObject("Sprite");
            o->SetLocalPosition({static_cast<float>(random.Range(-320, 320)),
                                 static_cast<float>(random.Range(-600, 600)), 0});
            auto* s = o->AddComponent<mk::Sprite>();
            s->size =
                allLarge ? mk::Vector2{64.0f + 16 * (i % 3), 64.0f + 16 * (i % 3)} : BattleSize(i);
            // Forty different pictures, as on a busy board.
            s->spriteName = names[static_cast<size_t>(i % 40) * 7 % names.size()];
            s->depth = i % 5;
        }
        for (int i = 0; i < kLabels; ++i) {
            mk::GameObject* o = engine.CreateObject("Label");
            o->SetLocalPosition({static_cast<float>((i % 3) * 220 - 220),
                                 static_cast<float>(600 - (i / 3) * 60), 0});
            auto* l = o->AddComponent<mk::Label>();
            l->size = {200, 40};
            l->fontSize = 30;
            l->depth = 10;
            l->text = "Label " + std::to_string(i);
            labels.push_back(l);
        }
        engine.RunFrame(1.0f / 60); // start everything
        renderer->Render(engine);   // every picture and text drawn once
    }

    bool Ok() const { return renderer != nullptr; }

    void Frame() {
        ++frame;
        for (int i = 0; i < changing; ++i)
            labels[static_cast<size_t>(i)]->text = "Score " + std::to_string(frame * 31 + i);
        renderer->Render(engine);
    }

    mk::SdlRuntime runtime;
    mk::Engine engine;
    mk::ArtBook book;
    std::unique_ptr<mk::OffscreenCanvas> canvas;
    std::unique_ptr<mk::SceneRenderer> renderer;
    std::vector<mk::Label*> labels;
    int changing;
    long long frame = 0;
};

void RenderFrame(benchmark::State& state) {
    CrowdedScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!scene.Ok()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    const uint64_t textsBefore = scene.renderer->Texts().RasterCount();
    const uint64_t spritesBefore = scene.renderer->Sprites().RasterCount();
    for (auto _ : state)
        scene.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["text_rasters_per_frame"] =
        static_cast<double>(scene.renderer->Texts().RasterCount() - textsBefore) / frames;
    state.counters["sprite_rasters_per_frame"] =
        static_cast<double>(scene.renderer->Sprites().RasterCount() - spritesBefore) / frames;
    state.counters["sprites_drawn"] = scene.renderer->LastCounts().sprites;
    state.counters["labels_drawn"] = scene.renderer->LastCounts().labels;
    state.counters["draw_calls"] = scene.renderer->LastCounts().drawCalls;
    state.counters["texture_binds"] = scene.renderer->LastCounts().textureBinds;
}
BENCHMARK(RenderFrame)
    ->ArgNames({"changing", "large"})
    ->Args({20, 0})
    ->Args({0, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
