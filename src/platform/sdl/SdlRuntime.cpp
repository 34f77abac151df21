/*
 * Counts the live runtime objects, so that the first one starts SDL with its text and image
 * libraries and the last one stops them. Objects made in between only copy the outcome of that
 * first start.
 */
#include "platform/sdl/SdlRuntime.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace mk {

namespace {
int gUsers = 0;
bool gStarted = false;
} // namespace

SdlRuntime::SdlRuntime() {
    if (gUsers++ > 0) {
        ok = gStarted;
        return;
    }
    // Linear filtering for every texture drawn scaled, in the window and offscreen alike.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(0) != 0) {
        Log::Error(std::string("SDL would not start: ") + SDL_GetError());
        return;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("the text library would not start: ") + TTF_GetError());
        SDL_Quit();
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    gStarted = true;
    ok = true;
}

SdlRuntime::~SdlRuntime() {
    // The count drops after a failed start too, so once it is back at zero the next object tries
    // again.
    if (--gUsers > 0 || !gStarted)
        return;
    gStarted = false;
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

} // namespace mk
