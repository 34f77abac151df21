#include "app/PageBridge.h"

#include "app/SceneDump.h"
#include "data/DataManager.h"
#include "data/GameEnums.h"
#include "data/PopUpManager.h"
#include "platform/core/Engine.h"
#include "platform/store/SecurePrefs.h"
#include "platform/ui/Input.h"

#include <string>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off (the formatter would take the script apart)
EM_JS(void, PageFrameShown, (double gameMs, double presentMs), {
    if (Module.frameShown)
        Module.frameShown(gameMs, presentMs);
});
// clang-format on
#endif

namespace mk {

namespace {
Engine* attached = nullptr;

#ifdef __EMSCRIPTEN__
std::function<PageBridge::Turn()> pageTurn;
std::function<void()> pageClose;

void OnAnimationFrame() {
    if (pageTurn() != PageBridge::Turn::Ended)
        return;
    emscripten_cancel_main_loop();
    pageClose();
    pageTurn = nullptr;
    pageClose = nullptr;
}
#endif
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

PageBridge::Back PageBridge::GoBack(Engine& engine) {
    // As the lobby's back key sees it: nothing to close when the last popup opened is shut.
    const PopUpManager* popups = PopUpManager::instance;
    if (engine.Scenes().CurrentIndex() == static_cast<int>(SceneEnum::Lobby) &&
        (popups == nullptr || popups->openPopNum < 0 || !popups->IsShown(popups->openPopNum)))
        return Back::LeavePage;
    engine.GetInput().PushBack();
    return Back::InGame;
}

void PageBridge::CoverGame(Engine& engine) {
    // As the window's own focus loss does: a finger held as the phone turns must not end as a
    // tap where the board was.
    Input& input = engine.GetInput();
    for (const Touch& touch : input.Touches())
        input.PushTouchCancel(touch.id);
    input.PushFocusLost();
}

int PageBridge::SaveAgain(int count) {
    DataManager* data = DataManager::instance;
    if (data == nullptr)
        return 0;
    SecurePrefs& prefs = data->Prefs();
    int saves = 0;
    for (; saves < count; ++saves)
        prefs.SetInt(kSaveFigureKey, prefs.GetInt(kSaveFigureKey) + 1);
    return saves;
}

bool PageBridge::InPage() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void PageBridge::RunFrames(std::function<Turn()> turn, std::function<void()> close) {
#ifdef __EMSCRIPTEN__
    pageTurn = std::move(turn);
    pageClose = std::move(close);
    // 0 frames a second: the browser's animation frames. The last argument gives up this
    // call's stack for the browser's event loop.
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
#else
    (void)turn;
    (void)close;
#endif
}

void PageBridge::NoteFrame(double gameMs, double presentMs) {
#ifdef __EMSCRIPTEN__
    PageFrameShown(gameMs, presentMs);
#else
    (void)gameMs;
    (void)presentMs;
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

// The player went back in the browser's history: 1 when the page should leave (the lobby
// with nothing open), 0 when the game took it as its back key (or no game runs yet).
extern "C" EMSCRIPTEN_KEEPALIVE int MergeKeepBack() {
    mk::Engine* engine = mk::PageBridge::Attached();
    if (!engine)
        return 0;
    return mk::PageBridge::GoBack(*engine) == mk::PageBridge::Back::LeavePage ? 1 : 0;
}

// The page covered the game (the hint to turn the phone upright).
extern "C" EMSCRIPTEN_KEEPALIVE void MergeKeepCover() {
    if (mk::Engine* engine = mk::PageBridge::Attached())
        mk::PageBridge::CoverGame(*engine);
}

// The page's figures of a save: `count` saves of a count of its own; gives the saves made.
extern "C" EMSCRIPTEN_KEEPALIVE int MergeKeepSaveAgain(int count) {
    return mk::PageBridge::SaveAgain(count);
}
#endif
