#pragma once

#include "platform/core/Loaded.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class Engine;
class Input;

// A run's input, frame by frame, with what it started from: the seed, the first scene or
// stage, and the frame count. Played into a fresh engine started the same way it reaches the
// same state, frame for frame, so a bug report can be a file.
//
// Text form, one record a line:
//   mergekeep-replay 1
//   seed N
//   stage C S          (or: scene N; chapter and stage from 1)
//   frametime SECONDS  (the nominal frame length)
//   frames N           (frames the run lasted)
//   t FRAME SECONDS    (a frame whose real length was not the nominal one)
//   e FRAME down|move|up ID X Y, e FRAME cancel ID, e FRAME mouse X Y, e FRAME wheel DY,
//   e FRAME focus, e FRAME back
// Frames count from 0, the first frame the engine runs. Numbers are written shortest-exact,
// so a replay reads back bit for bit. A replay lasts at most kMaxFrames frames, its frame
// lengths are finite (the nominal one above 0 and at most a second, a real one from 0 to an
// hour) and so are its positions; a replay file is at most kMaxBytes, a line kMaxLineBytes.
class Replay {
public:
    enum class Kind { Down, Move, Up, Cancel, Mouse, Wheel, Focus, Back };
    struct Event {
        long long frame = 0;
        Kind kind = Kind::Down;
        int id = 0;
        float x = 0;
        float y = 0;
    };
    struct FrameTime {
        long long frame = 0;
        float seconds = 0;
    };

    uint64_t seed = 0;
    // Chapter and stage from 0, as the game counts.
    std::optional<std::pair<int, int>> stage;
    std::optional<int> scene;
    float frameTime = 1.0f / 60;
    long long frames = 0;
    std::vector<Event> events;         // in frame order
    std::vector<FrameTime> frameTimes; // in frame order

    // A day of frames at 60 a second.
    static constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
    // As a script: far above an hour of recorded touches, far below what strains a phone.
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;
    // The longest line written is under 80 bytes.
    static constexpr size_t kMaxLineBytes = 1024;

    std::string Write() const;
    // Why `written` (this replay's Write) would not read back, or nothing: a run recorded for
    // longer than a replay may last, or into a larger file.
    std::string PlaybackFault(std::string_view written) const;
    // The replay in `text`, or the first fault as "<source>: line N: message".
    static Loaded<Replay> Read(std::string_view text, std::string_view source);
    // The replay file at `path`, read and checked line by line: a file over kMaxBytes is
    // refused before it is read, and reading stops at the first line that does not read.
    static Loaded<Replay> ReadFile(const std::filesystem::path& path);

    // Appends the input changes the engine's input shows in this frame (after its input
    // phase), as the events that reproduce them.
    void Capture(const Input& input, long long frame);
    // Pushes the events of `frame` into the input; call before the frame runs. `cursor` walks
    // the events (start at 0).
    void Feed(Input& input, long long frame, size_t& cursor) const;
    // The real length of `frame`; `cursor` walks frameTimes (start at 0).
    float FrameLength(long long frame, size_t& cursor) const;

private:
    // The mouse position last captured, so only changes are kept.
    std::optional<std::pair<float, float>> lastMouse;
};

} // namespace mk
