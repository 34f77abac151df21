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
// game area is the whole window while its shape lies within ScreenShape's limits (the
// interface grows into a taller or wider window), else the largest area at the limit's shape,
// centred, with black bars around it; its size in pixels is what the engine takes as the
// screen. A resize lays the area out again.
class SdlWindow : public RenderCanvas {
public:
    // How the game area takes the window's shape.
    enum class Shape {
        Grows,      // the window's own shape, within ScreenShape's limits
        DesignOnly, // always the design's 9:16 (a replay's recorded screen)
    };
    struct Options {
        std::string title = "MergeKeep";
        // Points. 0 x 0: a portrait window of the design's shape, as tall as the display's
        // usable area allows. Any size is shrunk to fit the display, keeping its shape.
        int width = 0;
        int height = 0;
        bool vsync = true;
        bool fullscreen = false;
        Shape shape = Shape::Grows;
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

    // Pixels at the output's edges that the game must keep clear of (a phone's notch, its
    // home bar): the page's safe area in the browser, none elsewhere.
    struct Insets {
        int top = 0;
        int right = 0;
        int bottom = 0;
        int left = 0;
    };

    // The game area for an output of width x height pixels: with Shape::Grows all of it
    // within ScreenShape's limits, else the largest 9:16 rectangle that fits; centred.
    static SDL_Rect GameArea(int width, int height, Shape shape);
    // The same for what lies inside `insets`.
    static SDL_Rect GameArea(int width, int height, Shape shape, Insets insets);
    // The window's size in points for `options` on a display whose usable area is `usable`
    // points (empty when unknown): never larger than 90 % of it either way, so the title bar
    // fits too, and never smaller than the window's minimum.
    static SDL_Point WindowSize(const Options& options, SDL_Rect usable);

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, Input& input, Shape shape);
    // Reads the window's sizes again after it changed.
    void Relayout();

    SDL_Window* window;
    SDL_Renderer* renderer;
    SdlEventPump pump;
    Shape shape;
    SDL_Rect game{0, 0, 540, 960};
    float pixelsPerPoint = 1;
    bool closed = false;
    bool texturesLost = false;
};

} // namespace mk
