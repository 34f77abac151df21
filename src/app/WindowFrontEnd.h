#pragma once

#include "app/FrontEnd.h"
#include "app/GameRenderer.h"
#include "app/PageBridge.h"
#include "app/Screenshotter.h"
#include "media/ClipMaker.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Input.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace mk {

// The game in a window: window events become the engine's input, every frame is drawn and
// shown, sound goes to the sound device (or nowhere, if there is none), and frames are held
// to the --fps cap (60 by default) with vsync. The run ends when the window is closed or the
// script ends. Screenshots are read back from the window's own renderer.
//
// A replay shown in the window plays as the headless one does: the recorded input into the
// recorded frames at their recorded lengths, on the recorded screen (the headless one). The
// window's own input is read and dropped, and its size is not handed to the game, so neither
// a finger on the window nor a resize can steer the run off its record.
class WindowFrontEnd : public FrontEnd, public Screenshotter {
public:
    int Run(Engine& engine, const AppOptions& options, ScriptRunner* script) override;
    Screenshotter* GetScreenshotter() override { return this; }
    bool Screenshot(Engine& engine, const std::filesystem::path& file) override;
    bool ShowReplay(const Replay& shown) override {
        replay = &shown;
        return true;
    }

private:
    // Opens the window, the sound and the renderer for `engine`; false when there is no window.
    bool Open(Engine& engine, const AppOptions& options, ScriptRunner* script);
    // One turn of the loop; Ended once the run ends (window closed, script or replay done).
    PageBridge::Turn Step();
    // Hands the engine back without this front end's renderer and sound.
    void Close();
    // Gives the mixer the game's clips.
    void MakeClips(MixerAudioBackend& mixer);
    // Makes the next pieces of the clips (the page), and hands the mixer each one done.
    void MakeClipPieces(Engine& engine);

    SdlRuntime runtime;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GameRenderer> renderer;
    const Replay* replay = nullptr;
    // Where the window's events go while a replay is shown: read and dropped every frame.
    Input dropped;
    // The run between Open and Close.
    Engine* running = nullptr;
    ScriptRunner* runningScript = nullptr;
    std::optional<FramePacer> pacer;
    int exitCode = 0;
    // The game's clips still to be made, a piece a frame (in the page).
    std::optional<ClipMaker> clipMaker;
    long long frame = 0;
    size_t eventCursor = 0;
    size_t timeCursor = 0;
};

} // namespace mk
