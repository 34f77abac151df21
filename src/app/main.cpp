#include "app/App.h"
#include "app/FrontEnd.h"
#include "app/Screenshotter.h"

#include <iostream>
#include <string_view>
#include <vector>

// The windowed front end and the offscreen renderer come from the SDL adapter when this
// build has one: app/SdlFrontEnd.h declares mk::MakeSdlFrontEnd() and
// mk::MakeOffscreenScreenshotter().
#if defined(MERGEKEEP_HAVE_SDL) && __has_include("app/SdlFrontEnd.h")
#include "app/SdlFrontEnd.h"
#define MERGEKEEP_WINDOWED 1
#endif

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    mk::App::Providers providers;
#ifdef MERGEKEEP_WINDOWED
    providers.windowed = [] { return mk::MakeSdlFrontEnd(); };
    providers.offscreen = [] { return mk::MakeOffscreenScreenshotter(); };
#endif
    return mk::App::Main(args, argc > 0 ? argv[0] : "mergekeep", providers, std::cout, std::cerr);
}
