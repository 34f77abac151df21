#include "app/PageBridge.h"

#include "app/SceneDump.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
// Resolves at the browser's next animation frame: the frame just drawn is shown, and touches
// that came in meanwhile are in the queue. A hidden tab gets no animation frames, so the game
// rests there until the player returns. Module.frames counts the frames the game has shown.
// clang-format off (the formatter would split the script's "=>" apart)
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    Module.frames = (Module.frames | 0) + 1;
    await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});
// clang-format on
#endif

namespace mk {

namespace {
Engine* attached = nullptr;
} // namespace

void PageBridge::Attach(Engine& engine) {
    attached = &engine;
}

void PageBridge::Detach() {
    attached = nullptr;
}

Engine* PageBridge::Attached() {
    return attached;
}

void PageBridge::YieldToPage() {
#ifdef __EMSCRIPTEN__
    WaitForAnimationFrame();
#endif
}

} // namespace mk

#ifdef __EMSCRIPTEN__
// The scene as JSON text; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* MergeKeepSceneDump() {
    static std::string text;
    mk::Engine* engine = mk::PageBridge::Attached();
    text = engine ? mk::SceneDump::Scene(*engine).dump() : std::string();
    return text.c_str();
}
#endif
