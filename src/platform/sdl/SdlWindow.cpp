/*
 * Opens the window and its renderer, works out which part of the output the game draws in, and
 * passes SDL's events to the input. Opening goes through display, size, window and renderer in
 * turn, and a step that fails undoes the ones before it. Relayout then measures the output, picks
 * the game area and gives it to the event pump, so drawing and event mapping share one rectangle.
 * It must run again whenever the sizes change: on a resize event and after a fullscreen switch.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/core/Log.h"
#include "platform/ui/ScreenShape.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// One side of the page's safe area (CSS env(safe-area-inset-*)) in CSS pixels: 0 top, 1
// right, 2 bottom, 3 left. Read from a hidden element padded by it, made once.
EM_JS(int, PageSafeInset, (int side), {
    let probe = document.getElementById('mk-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'mk-safe-area';
        probe.style.cssText =
            'position:fixed;left:0;top:0;width:0;height:0;' +
            'visibility:hidden;pointer-events:none;padding:env(safe-area-inset-top) ' +
            'env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const sides = [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ];
    return Math.round(parseFloat(sides[side]) || 0);
});
#endif

namespace mk {

namespace {

// The smallest window, in points: a tenth of the design's 1125 x 2000 units a point or so.
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 320;

// The page's safe area in output pixels; none outside the browser.
SdlWindow::Insets SafeInsets(float pixelsPerPoint) {
#ifdef __EMSCRIPTEN__
    // The page answers in CSS pixels while the layout works in output pixels: an inset of 47 at a
    // ratio of 2 becomes 94.
    const auto px = [&](int side) {
        return static_cast<int>(std::lround(PageSafeInset(side) * pixelsPerPoint));
    };
    // The side numbers follow the order of the fields in Insets: top, right, bottom, left.
    return {px(0), px(1), px(2), px(3)};
#else
    (void)pixelsPerPoint;
    return {};
#endif
}

} // namespace

// Each inset is cut to the room the opposite one left, so oversized insets give an empty area
// rather than a negative one. With a width of 1000, left 700 and right 500, the right inset is cut
// to 300 and innerW is 0.
SDL_Rect SdlWindow::GameArea(int width, int height, Shape shape, Insets insets) {
    const int left = std::clamp(insets.left, 0, std::max(0, width));
    const int top = std::clamp(insets.top, 0, std::max(0, height));
    const int innerW = width - left - std::clamp(insets.right, 0, std::max(0, width - left));
    const int innerH = height - top - std::clamp(insets.bottom, 0, std::max(0, height - top));
    if (innerW <= 0 || innerH <= 0)
        return {0, 0, 0, 0};
    // The inner part is laid out as if it were the whole output, then moved back by the left and
    // top insets. For DesignOnly on 1080 x 2000 with top 100 and bottom 60, the inner 1080 x 1840
    // gives 1035 x 1840 at (22, 0), which ends up at (22, 100).
    SDL_Rect inside = GameArea(innerW, innerH, shape);
    inside.x += left;
    inside.y += top;
    return inside;
}

SDL_Rect SdlWindow::GameArea(int width, int height, Shape shape) {
    if (width <= 0 || height <= 0)
        return {0, 0, 0, 0};
    if (shape == Shape::Grows) {
        const ScreenShape::Area a = ScreenShape::GameArea(width, height);
        return {a.x, a.y, a.w, a.h};
    }
    // Width-limited or height-limited, whichever is tighter.
    int w = width;
    // The product is taken in 64 bits so a large side cannot overflow. An output of 1000 x 1000
    // would need a height of 1777, so the height becomes 1000 and the width 562, at x = 219.
    int h = static_cast<int>(static_cast<long long>(w) * 16 / 9);
    if (h > height) {
        h = height;
        w = static_cast<int>(static_cast<long long>(h) * 9 / 16);
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// One side missing is enough to drop both and start from 540 x 960. On a usable area of 1920 x
// 1080 the room is 1728 x 972, the tighter ratio is 972 / 960 = 1.0125, and the window comes out
// at 547 x 972. A given 400 x 700 already fits there and keeps its size.
SDL_Point SdlWindow::WindowSize(const Options& options, SDL_Rect usable) {
    const bool fitDisplay = options.width <= 0 || options.height <= 0;
    double w = fitDisplay ? 540 : options.width;
    double h = fitDisplay ? 960 : options.height;
    if (usable.w > 0 && usable.h > 0) {
        const double roomW = usable.w * 0.9;
        const double roomH = usable.h * 0.9;
        // A design-shaped window as tall as the room allows; a given size only shrinks.
        const double fit = std::min(roomW / w, roomH / h);
        const double scale = fitDisplay ? fit : std::min(1.0, fit);
        w *= scale;
        h *= scale;
    }
    // The minimum is applied last, so it wins over the fit on a very small display.
    return {std::max(kMinWidth, static_cast<int>(std::lround(w))),
            std::max(kMinHeight, static_cast<int>(std::lround(h)))};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, Input& input) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no display for the window: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL may fall back to a driver that shows nothing, and the game would
    // run unseen; say so instead, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        Log::Error("no display for the window (video driver '" + std::string(name) +
                   "'); run with --headless");
        // SDL counts the starts of a subsystem, so every way out after the successful start above
        // has to pair it with one quit, or video would stay running.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Log::Debug("the window opens on the '" + std::string(name) + "' video driver");
    // Mouse and fingers are read apart; neither is made up from the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_Rect usable{0, 0, 0, 0};
    // When the bounds cannot be read the area stays empty, and WindowSize then skips the fitting.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {0, 0, 0, 0};
    const SDL_Point size = WindowSize(options, usable);
    const int w = size.x;
    const int h = size.y;
    // With high density allowed the output can have more pixels than the window has points, which
    // is why Relayout measures both.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window == nullptr) {
        Log::Error(std::string("the window would not open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer == nullptr) {
        Log::Debug(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        // The software attempt asks for no vsync, whatever the options say.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        Log::Error(std::string("the window has no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        Log::Debug(std::string("the window draws with the ") + info.name + " renderer");
    // The constructor is private, out of reach of make_unique. From here on the object owns the
    // window, the renderer and the subsystem start, and its destructor gives back all three.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, input, options.shape));
}

SdlWindow::SdlWindow(SDL_Window* w, SDL_Renderer* r, Input& input, Shape shape)
    : window(w), renderer(r), pump(input), shape(shape) {
    // The layout is done before any event is handled, so the pump has its mapping from the first
    // one on.
    Relayout();
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first; the subsystems both depend on go last.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Relayout() {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    int pointsW = 0;
    int pointsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    // An output 1080 pixels wide over 540 points gives 2. A window reporting no width takes 1
    // rather than dividing by zero.
    pixelsPerPoint = pointsW > 0 ? static_cast<float>(outW) / static_cast<float>(pointsW) : 1.0f;
    game = GameArea(outW, outH, shape, SafeInsets(pixelsPerPoint));
    pump.SetMapping(pixelsPerPoint, {static_cast<float>(game.x), static_cast<float>(game.y)},
                    {static_cast<float>(game.w), static_cast<float>(game.h)});
}

Vector2 SdlWindow::GameSize() const {
    return {static_cast<float>(game.w), static_cast<float>(game.h)};
}

void SdlWindow::BeginFrame() {
    ClearFrame(renderer, game.x, game.y, game.w, game.h);
}

void SdlWindow::Present() {
    SDL_RenderPresent(renderer);
}

// The queue is emptied even after a quit request. The closed flag is not taken back, so later
// calls return false as well, while the lost-textures flag waits until TakeTexturesLost reads it.
bool SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (pump.Handle(e)) {
        case SdlEventPump::Request::Quit:
            closed = true;
            break;
        case SdlEventPump::Request::ToggleFullscreen:
            ToggleFullscreen();
            break;
        case SdlEventPump::Request::Resized:
            Relayout();
            break;
        case SdlEventPump::Request::TexturesLost:
            texturesLost = true;
            break;
        case SdlEventPump::Request::None:
            break;
        }
    }
    return !closed;
}

bool SdlWindow::IsFullscreen() const {
    // The desktop flag contains the bit of plain fullscreen, so testing for any shared bit
    // recognises both kinds.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullscreen() {
    // The new layout is made at once, so a frame drawn before the next events are read already
    // uses it.
    SDL_SetWindowFullscreen(window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Relayout();
}

} // namespace mk
