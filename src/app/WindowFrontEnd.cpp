#include "app/WindowFrontEnd.h"

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/PageBridge.h"
#include "app/Replay.h"
#include "app/ScriptRunner.h"
#include "data/GameEnums.h"
#include "media/SoundSynth.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/MixerAudioBackend.h"

#include <chrono>
#include <optional>

namespace mk {

namespace {
// Pixels of pictures a window frame may draw anew while their size changes (tweens).
constexpr int64_t kWindowRasterBudget = 400 * 400;
// The time a page frame may spend making clips: a piece takes a few ms, the tune's longest
// notes somewhat more.
constexpr std::chrono::milliseconds kClipPiecesPerFrame{5};
} // namespace

int WindowFrontEnd::Run(Engine& engine, const AppOptions& options, ScriptRunner* script) {
    if (!Open(engine, options, script))
        return CommandLine::kExitFailed;
    // In the browser the page calls Step once an animation frame, and this does not return.
    PageBridge::RunFrames([this] { return Step(); }, [this] { Close(); });
    while (Step() != PageBridge::Turn::Ended) {
    }
    Close();
    return exitCode;
}

bool WindowFrontEnd::Open(Engine& engine, const AppOptions& options, ScriptRunner* script) {
    if (!runtime.Ok())
        return false;
    SdlWindow::Options shape;
    // A replay is shown on its recorded screen's shape; a played game takes the window's.
    if (replay)
        shape.shape = SdlWindow::Shape::DesignOnly;
    if (options.screen) {
        shape.width = options.screen->width;
        shape.height = options.screen->height;
    }
    window = SdlWindow::Open(shape, replay ? dropped : engine.GetInput());
    if (!window) {
        Log::Error("no window could open; try --headless");
        return false;
    }
    auto audio = std::make_unique<MixerAudioBackend>();
    // The game's sounds are made in code. The page makes them a piece a frame once the scene
    // after the pre-loader has shown, so that neither its first frame nor the lobby waits for
    // them (on a slow phone the pre-loader's frames are long already, and work in them would
    // stretch its wait); a play of a clip still to come waits for it (the lobby's tune).
    if (audio->IsOpen() && PageBridge::InPage()) {
        audio->BeginLateClips();
        clipMaker.emplace(audio->SampleRate());
    } else {
        MakeClips(*audio);
    }
    engine.SetAudio(std::move(audio));
    renderer = std::make_unique<GameRenderer>(*window, engine.GetResources().Root());
    renderer->Renderer().Sprites().SetFrameBudget(kWindowRasterBudget);
    engine.SetRenderer(&renderer->Renderer());

    running = &engine;
    runningScript = script;
    pacer.emplace(options.fps);
    exitCode = CommandLine::kExitOk;
    PageBridge::Attach(engine);
    return true;
}

PageBridge::Turn WindowFrontEnd::Step() {
    Engine& engine = *running;
    if (!window->PumpEvents())
        return PageBridge::Turn::Ended;
    if (window->TakeTexturesLost()) {
        renderer->Renderer().Texts().Clear();
        renderer->Renderer().Sprites().Clear();
    }
    // The browser calls at the display's pace, which may be faster than the cap: such a
    // call draws nothing.
    std::optional<float> length = PageBridge::InPage() ? pacer->TakeDue() : pacer->Wait();
    if (!length)
        return PageBridge::Turn::Skipped;
    // A minimised window has no game area; the scene keeps the last size meanwhile.
    const Vector2 size = window->GameSize();
    if (replay)
        dropped.BeginFrame();
    else if (size.x > 0 && size.y > 0) {
        engine.SetScreenSize(size);
        engine.SetDisplayDensity(window->PixelsPerPoint());
    }
    if (runningScript && runningScript->BeforeFrame(engine) != ScriptRunner::Status::Running) {
        exitCode = runningScript->ExitCode();
        return PageBridge::Turn::Ended;
    }
    if (replay) {
        if (frame >= replay->frames)
            return PageBridge::Turn::Ended;
        replay->Feed(engine.GetInput(), frame, eventCursor);
        length = replay->FrameLength(frame, timeCursor);
    }
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    const Clock::time_point start = Clock::now();
    // Shown at least once already: the frame before this one showed it.
    const bool pastPreLoader =
        frame > 0 && engine.Scenes().CurrentIndex() != static_cast<int>(SceneEnum::PreLoader);
    engine.RunFrame(*length);
    ++frame;
    if (clipMaker && pastPreLoader)
        MakeClipPieces(engine);
    const Clock::time_point ran = Clock::now();
    window->Present();
    PageBridge::NoteFrame(Ms(ran - start).count(), Ms(Clock::now() - ran).count());
    return PageBridge::Turn::Shown;
}

void WindowFrontEnd::MakeClips(MixerAudioBackend& mixer) {
    const SoundSynth synth(mixer.SampleRate());
    for (const SoundSynth::NamedClip& named : synth.AllClips())
        mixer.AddClip(named.name, named.clip);
}

void WindowFrontEnd::MakeClipPieces(Engine& engine) {
    auto* mixer = dynamic_cast<MixerAudioBackend*>(&engine.Audio());
    if (mixer == nullptr) {
        clipMaker.reset();
        return;
    }
    // At least one piece a frame, more while the frame's share lasts.
    const auto until = std::chrono::steady_clock::now() + kClipPiecesPerFrame;
    do {
        if (std::optional<SoundSynth::NamedClip> made = clipMaker->Step())
            mixer->AddClip(made->name, made->clip);
    } while (!clipMaker->Done() && std::chrono::steady_clock::now() < until);
    if (clipMaker->Done()) {
        mixer->EndLateClips();
        clipMaker.reset();
    }
}

void WindowFrontEnd::Close() {
    PageBridge::Detach();
    // The engine outlives this front end: it must not draw or play through it afterwards.
    running->SetRenderer(nullptr);
    running->SetAudio(std::make_unique<RecordingAudioBackend>());
    running = nullptr;
}

bool WindowFrontEnd::Screenshot(Engine& engine, const std::filesystem::path& file) {
    if (!window || !renderer)
        return false;
    // The frame shown last is gone from the back buffer: draw the scene again and read it.
    renderer->Renderer().Render(engine);
    return window->SavePng(file);
}

} // namespace mk
