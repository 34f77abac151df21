/*
 * Builds the SDL-backed objects behind their base classes, so a caller of the header includes no
 * SDL headers.
 */
#include "app/SdlFrontEnd.h"

#include "app/OffscreenScreenshotter.h"
#include "app/WindowFrontEnd.h"

namespace mk {

std::unique_ptr<FrontEnd> MakeSdlFrontEnd() {
    return std::make_unique<WindowFrontEnd>();
}

std::unique_ptr<Screenshotter> MakeOffscreenScreenshotter() {
    return std::make_unique<OffscreenScreenshotter>();
}

} // namespace mk
