#pragma once

#include <memory>

namespace mk {

class FrontEnd;
class Screenshotter;

// The SDL side of the program, for main(): the windowed front end, and the offscreen
// renderer that takes the screenshots of headless runs.
std::unique_ptr<FrontEnd> MakeSdlFrontEnd();
std::unique_ptr<Screenshotter> MakeOffscreenScreenshotter();

} // namespace mk
