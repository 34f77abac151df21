#include "app/PageBridge.h"

#include "app/SceneDump.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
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
    emscripten_sleep(0);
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
