#pragma once

#include "platform/sdl/RenderCanvas.h"
#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

namespace mk {

class Input;

// The game's window: resizable, high-density aware, drawn by a renderer with vsync. The
// game area is the largest portrait 9:16 rectangle that fits, centred, with black bars
// around it; its size in pixels is what the engine takes as the screen.
class SdlWindow : public RenderCanvas {
public:
    struct Options {
        std::string title = "MergeKeep";
        int width = 540; // points; shrunk to fit the display, keeping the shape
        int height = 960;
        bool vsync = true;
        bool fullscreen = false;
    };

    // Nothing (and an error line) when there is no display. Needs a started SdlRuntime. The
    // window's events go to `input`.
    static std::unique_ptr<SdlWindow> Open(const Options& options, Input& input);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() override { return renderer; }
    Vector2 GameSize() const override;
    void BeginFrame() override;
    void Present() override;

    // Reads every waiting event into the input. False once the player has closed the window.
    bool PumpEvents();
    // True once after the graphics device lost every texture (a reset): the renderer's
    // caches must let go of theirs.
    bool TakeTexturesLost() { return std::exchange(texturesLost, false); }
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // Pixels per window point (2 on a double-density display).
    float PixelsPerPoint() const { return pixelsPerPoint; }
    SDL_Window* Handle() { return window; }

    // The game area for an output of width x height pixels: the largest 9:16 rectangle that
    // fits, centred.
    static SDL_Rect Letterbox(int width, int height);

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, Input& input);
    // Reads the window's sizes again after it changed.
    void Relayout();

    SDL_Window* window;
    SDL_Renderer* renderer;
    SdlEventPump pump;
    SDL_Rect game{0, 0, 540, 960};
    float pixelsPerPoint = 1;
    bool closed = false;
    bool texturesLost = false;
};

} // namespace mk
