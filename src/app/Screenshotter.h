#pragma once

#include <filesystem>

namespace mk {

class Engine;

// Draws the engine's current scene into a picture file (PNG). Provided by a renderer; a run
// without one has none, and the script's `screenshot` command then fails.
class Screenshotter {
public:
    virtual ~Screenshotter() = default;
    // False (with the reason in the error log) when the picture could not be made or written.
    virtual bool Screenshot(Engine& engine, const std::filesystem::path& file) = 0;
};

} // namespace mk
