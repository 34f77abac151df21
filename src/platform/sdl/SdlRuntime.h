#pragma once

namespace mk {

// Keeps the SDL libraries (core, image, text) started while at least one runtime object
// lives; the last one to go shuts them down. The window and the audio device start their
// own subsystems on top. Single-threaded, like the engine.
class SdlRuntime {
public:
    SdlRuntime();
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    // False when a library would not start (the reason is in the error log).
    bool Ok() const { return ok; }

private:
    bool ok = false;
};

} // namespace mk
