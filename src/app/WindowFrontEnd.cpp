#include "app/WindowFrontEnd.h"

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/PageBridge.h"
#include "app/Replay.h"
#include "app/ScriptRunner.h"
#include "media/SoundSynth.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/MixerAudioBackend.h"

namespace mk {

namespace {
// Pixels of pictures a window frame may draw anew while their size changes (tweens).
constexpr int64_t kWindowRasterBudget = 400 * 400;
} // namespace

int WindowFrontEnd::Run(Engine& engine, const AppOptions& options, ScriptRunner* script) {
    if (!runtime.Ok())
        return CommandLine::kExitFailed;
    window = SdlWindow::Open(SdlWindow::Options{}, replay ? dropped : engine.GetInput());
    if (!window) {
        Log::Error("no window could open; try --headless");
        return CommandLine::kExitFailed;
    }
    auto audio = std::make_unique<MixerAudioBackend>();
    if (audio->IsOpen()) { // the game's sounds, made in code
        const SoundSynth synth(audio->SampleRate());
        audio->AddClip(SoundSynth::kButtonClick, synth.ButtonClick());
        audio->AddClip(SoundSynth::kEnemyHit, synth.EnemyHit());
        audio->AddClip(SoundSynth::kBackgroundTune, synth.BackgroundTune());
    }
    engine.SetAudio(std::move(audio));
    renderer = std::make_unique<GameRenderer>(*window, engine.GetResources().Root());
    renderer->Renderer().Sprites().SetFrameBudget(kWindowRasterBudget);
    engine.SetRenderer(&renderer->Renderer());

    FramePacer pacer(options.fps);
    int exitCode = CommandLine::kExitOk;
    PageBridge::Attach(engine);
    long long frame = 0;
    size_t eventCursor = 0;
    size_t timeCursor = 0;
    while (window->PumpEvents()) {
        if (window->TakeTexturesLost()) {
            renderer->Renderer().Texts().Clear();
            renderer->Renderer().Sprites().Clear();
        }
        // A minimised window has no game area; the scene keeps the last size meanwhile.
        const Vector2 size = window->GameSize();
        if (replay)
            dropped.BeginFrame();
        else if (size.x > 0 && size.y > 0) {
            engine.SetScreenSize(size);
            engine.SetDisplayDensity(window->PixelsPerPoint());
        }
        if (script && script->BeforeFrame(engine) != ScriptRunner::Status::Running) {
            exitCode = script->ExitCode();
            break;
        }
        float length = pacer.Wait();
        if (replay) {
            if (frame >= replay->frames)
                break;
            replay->Feed(engine.GetInput(), frame, eventCursor);
            length = replay->FrameLength(frame, timeCursor);
        }
        engine.RunFrame(length);
        ++frame;
        window->Present();
        PageBridge::YieldToPage();
    }
    PageBridge::Detach();
    // The engine outlives this front end: it must not draw or play through it afterwards.
    engine.SetRenderer(nullptr);
    engine.SetAudio(std::make_unique<RecordingAudioBackend>());
    return exitCode;
}

bool WindowFrontEnd::Screenshot(Engine& engine, const std::filesystem::path& file) {
    if (!window || !renderer)
        return false;
    // The frame shown last is gone from the back buffer: draw the scene again and read it.
    renderer->Renderer().Render(engine);
    return window->SavePng(file);
}

} // namespace mk
