/*
 * Turns a run's input into text and back, and records or plays it one frame at a time. Capture
 * appends events from the engine's input and Write renders them as lines. Read and ReadFile hand
 * their lines to the same LineReader, so text in memory and a file on disk meet the same line
 * checks. Feed and FrameLength walk the two lists with cursors the caller holds, so playback must
 * ask for frames in rising order. Both rely on lists sorted by frame, which LineReader enforces
 * when it reads.
 */
#include "app/Replay.h"

#include "platform/core/ShownText.h"
#include "platform/ui/Input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace mk {

namespace {

// Take compares the whole first line with this, number included, so changing it makes every replay
// written before unreadable.
constexpr std::string_view kMagic = "mergekeep-replay 1";

// Indexed by the value of Kind in Write, and searched in TakeEvent, where the index is cast back
// to Kind. The order must therefore match the enum exactly.
constexpr std::array<std::string_view, 8> kKindNames = {"down",  "move",  "up",    "cancel",
                                                        "mouse", "wheel", "focus", "back"};

// Without a precision argument to_chars gives the shortest text that reads back to the same float,
// whatever the locale: 1.0f / 60 becomes 0.016666668.
std::string Number(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// The word must be a number to its last character: "12x" fails although from_chars reads the 12.
// An overflowing value fails through ec. `out` may already be changed when this returns false, so
// callers must not use it then.
template <typename T>
bool ReadNumber(std::string_view word, T& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return !word.empty() && ec == std::errc() && end == word.data() + word.size();
}

// Runs of spaces count as one separator, and a tab is part of a word. The words are views into
// `line`, so they are good only while its characters stay in place.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace

std::string Replay::Write() const {
    std::ostringstream out;
    out << kMagic << "\n"
        << "seed " << seed << "\n";
    // Stored from 0 but written from 1: {0, 4} becomes "stage 1 5", and Take subtracts the 1
    // again. When both are set the stage wins and the scene is not written.
    if (stage)
        out << "stage " << stage->first + 1 << " " << stage->second + 1 << "\n";
    else if (scene)
        out << "scene " << *scene << "\n";
    out << "frametime " << Number(frameTime) << "\n"
        << "frames " << frames << "\n";
    for (const FrameTime& t : frameTimes)
        out << "t " << t.frame << " " << Number(t.seconds) << "\n";
    for (const Event& e : events) {
        // The frame and the kind name come first for every event, as Take reads word 1 as the
        // frame and TakeEvent reads word 2 as the kind. What follows must have the word count
        // TakeEvent expects for that kind.
        out << "e " << e.frame << " " << kKindNames[static_cast<size_t>(e.kind)];
        switch (e.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            out << " " << e.id << " " << Number(e.x) << " " << Number(e.y);
            break;
        case Kind::Cancel:
            out << " " << e.id;
            break;
        case Kind::Mouse:
            out << " " << Number(e.x) << " " << Number(e.y);
            break;
        case Kind::Wheel:
            // A wheel event keeps its amount in y; x stays 0 and is not written.
            out << " " << Number(e.y);
            break;
        case Kind::Focus:
        case Kind::Back:
            break;
        }
        out << "\n";
    }
    return out.str();
}

// The limits are those the reading side applies: Take refuses a larger `frames` and ReadFile a
// larger file. A replay exactly at a limit still passes in both places.
std::string Replay::PlaybackFault(std::string_view written) const {
    if (frames > kMaxFrames)
        return "its " + std::to_string(frames) + " frames are more than a replay may last (" +
               std::to_string(kMaxFrames) + "): it will not play back";
    if (written.size() > kMaxBytes)
        return "its " + std::to_string(written.size()) +
               " bytes are more than a replay may hold (" + std::to_string(kMaxBytes) +
               "): it will not play back";
    return {};
}

namespace {

// Takes a replay's text one line at a time, so a file is checked as it is read and a fault
// stops the reading at its line.
class LineReader {
public:
    // The fault of the next line, or nothing when it reads.
    std::optional<std::string> Take(std::string_view line);
    // The fault of a text that ended here, or nothing when it is a whole replay.
    std::optional<std::string> Finish() const;

    // Blank lines count too. It is 0 until the first Take.
    int LineNumber() const { return lineNumber; }
    // Read and ReadFile move the replay out through this reference, so it is the last thing to ask
    // of a reader.
    Replay& Result() { return replay; }

private:
    std::optional<std::string> TakeTime(const std::vector<std::string_view>& w, long long frame);
    std::optional<std::string> TakeEvent(const std::vector<std::string_view>& w, long long frame);

    Replay replay;
    int lineNumber = 0;
    bool sawMagic = false;
    // Events and frame times each have their own last frame because Write puts all t lines before
    // the e lines: after "t 500 0.05" an "e 0 ..." line must still be accepted. Starting at 0 also
    // refuses negative frames.
    long long lastEvent = 0;
    long long lastTime = 0;
};

// Touch positions and frame lengths that are not finite would carry infinities and NaN into
// the engine's geometry.
bool ReadFinite(std::string_view word, float& out) {
    // The isfinite test is needed because from_chars accepts words such as "inf" and "nan" as
    // floats.
    return ReadNumber(word, out) && std::isfinite(out);
}

std::optional<std::string> LineReader::Take(std::string_view line) {
    // Counted before any check, so a fault reported from here on names this line.
    ++lineNumber;
    // Measured before the carriage return is dropped, so that byte counts towards the limit.
    if (line.size() > Replay::kMaxLineBytes)
        return "longer than " + std::to_string(Replay::kMaxLineBytes) + " bytes";
    // Lets a file with CRLF line ends read the same; without this the first line would not equal
    // kMagic.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // The first line has to match exactly, so even a blank line ahead of it is refused.
    if (!sawMagic) {
        if (line != kMagic)
            return "not a replay (the first line is not \"" + std::string(kMagic) + "\")";
        sawMagic = true;
        return std::nullopt;
    }
    const std::vector<std::string_view> w = Words(line);
    if (w.empty())
        return std::nullopt;
    const std::string_view key = w[0];
    // A seed that fails to parse, such as "-1" for this unsigned field, falls through the other
    // keys to the "does not read" message at the end. When a header line is repeated, the later
    // one replaces the earlier.
    if (key == "seed" && w.size() == 2 && ReadNumber(w[1], replay.seed))
        return std::nullopt;
    if (key == "stage" && w.size() == 3) {
        int c = 0;
        int s = 0;
        if (!ReadNumber(w[1], c) || !ReadNumber(w[2], s) || c < 1 || s < 1)
            return "a stage is CHAPTER STAGE, each from 1";
        replay.stage = std::pair{c - 1, s - 1};
        return std::nullopt;
    }
    int scene = 0;
    if (key == "scene" && w.size() == 2 && ReadNumber(w[1], scene) && scene >= 0) {
        replay.scene = scene;
        return std::nullopt;
    }
    if (key == "frametime" && w.size() == 2) {
        float seconds = 0;
        if (!ReadFinite(w[1], seconds) || seconds <= 0 || seconds > 1)
            return "frametime is the nominal frame length in seconds, above 0 and at most 1";
        replay.frameTime = seconds;
        return std::nullopt;
    }
    if (key == "frames" && w.size() == 2) {
        long long frames = 0;
        if (!ReadNumber(w[1], frames) || frames < 0 || frames > Replay::kMaxFrames)
            return "frames is a count from 0 to " + std::to_string(Replay::kMaxFrames) +
                   " (a day at 60 frames a second), not '" + ShownText::Of(w[1]) + "'";
        replay.frames = frames;
        return std::nullopt;
    }
    // At least three words are required here, so w[1] below and w[2] in both helpers exist.
    if ((key == "t" || key == "e") && w.size() >= 3) {
        long long frame = 0;
        // A reference, so the assignment below moves on the counter of this record kind. An equal
        // frame is allowed, since one frame can hold several events: 5, 5, 6 reads, while 5, 4 is
        // refused.
        long long& last = key == "t" ? lastTime : lastEvent;
        if (!ReadNumber(w[1], frame) || frame < last)
            return "frames must count up from 0";
        last = frame;
        return key == "t" ? TakeTime(w, frame) : TakeEvent(w, frame);
    }
    return "does not read: " + ShownText::Of(line);
}

std::optional<std::string> LineReader::TakeTime(const std::vector<std::string_view>& w,
                                                long long frame) {
    constexpr float kLongestFrame = 3600; // a stalled frame of an hour is still a frame
    Replay::FrameTime t{frame, 0};
    if (w.size() != 3 || !ReadFinite(w[2], t.seconds) || t.seconds < 0 || t.seconds > kLongestFrame)
        return "t FRAME SECONDS, the seconds from 0 to 3600";
    replay.frameTimes.push_back(t);
    return std::nullopt;
}

std::optional<std::string> LineReader::TakeEvent(const std::vector<std::string_view>& w,
                                                 long long frame) {
    using Kind = Replay::Kind;
    Replay::Event e{frame};
    // A linear search by name; ending at the table's size means the name is unknown, and that is
    // ruled out before the cast to Kind.
    size_t kind = 0;
    while (kind < kKindNames.size() && kKindNames[kind] != w[2])
        ++kind;
    if (kind == kKindNames.size())
        return "no input event '" + ShownText::Of(w[2]) + "'";
    e.kind = static_cast<Kind>(kind);
    bool ok = false;
    // Kept apart from `ok` so that a number which parses but is infinite or NaN gets its own
    // message instead of "does not read".
    bool finite = true;
    auto position = [&](std::string_view x, std::string_view y) {
        if (!ReadNumber(x, e.x) || !ReadNumber(y, e.y))
            return false;
        finite = std::isfinite(e.x) && std::isfinite(e.y);
        return true;
    };
    switch (e.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        // The count includes "e", the frame and the kind: "e 12 down 1 270 480.5" is six words. It
        // is tested first, so the indexes after it are in range.
        ok = w.size() == 6 && ReadNumber(w[3], e.id) && position(w[4], w[5]);
        break;
    case Kind::Cancel:
        ok = w.size() == 4 && ReadNumber(w[3], e.id);
        break;
    case Kind::Mouse:
        ok = w.size() == 5 && position(w[3], w[4]);
        break;
    case Kind::Wheel:
        // The literal "0" fills x, so the wheel amount lands in y and passes the same finite check
        // as a position.
        ok = w.size() == 4 && position("0", w[3]);
        break;
    case Kind::Focus:
    case Kind::Back:
        ok = w.size() == 3;
        break;
    }
    if (!ok)
        return "the " + std::string(w[2]) + " event does not read";
    if (!finite)
        return "the " + std::string(w[2]) + " event's numbers must be finite";
    replay.events.push_back(e);
    return std::nullopt;
}

std::optional<std::string> LineReader::Finish() const {
    // A wrong first line already fails in Take, so a missing magic here means that no line came at
    // all. The other records are optional and leave the defaults of Replay in place.
    if (!sawMagic)
        return "not a replay (empty)";
    return std::nullopt;
}

Loaded<Replay> Failed(std::string_view source, int line, const std::string& what) {
    return Loaded<Replay>::Fail(source, "line " + std::to_string(std::max(line, 1)) + ": " + what);
}

} // namespace

Loaded<Replay> Replay::Read(std::string_view text, std::string_view source) {
    LineReader reader;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        // Without a newline `nl` is npos and substr takes the rest, so an unterminated last line
        // is read too. A text that ends in a newline gives no extra empty line.
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (std::optional<std::string> fault = reader.Take(line))
            return Failed(source, reader.LineNumber(), *fault);
    }
    if (std::optional<std::string> fault = reader.Finish())
        return Failed(source, reader.LineNumber(), *fault);
    return Loaded<Replay>::Of(std::move(reader.Result()));
}

Loaded<Replay> Replay::ReadFile(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::error_code ec;
    // The error_code overloads report a missing or unreachable path through the result instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return Loaded<Replay>::Fail(source, "is not a file that can be read");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxBytes)
        return Loaded<Replay>::Fail(source, "over " + std::to_string(kMaxBytes >> 20) +
                                                " MB, more than a replay may hold");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Loaded<Replay>::Fail(source, "cannot be read");
    LineReader reader;
    std::string line;
    std::uintmax_t total = 0;
    std::vector<char> block(64 * 1024);
    // Blocks, split into lines here: a line is never held longer than kMaxLineBytes + 1, and a
    // file that grows while it is read stops at the cap all the same.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        // The last read usually fills only part of the block and fails, yet gcount still tells how
        // many bytes arrived. The loop handles those and stops when a read brings none.
        const auto got = static_cast<size_t>(in.gcount());
        total += got;
        if (total > kMaxBytes)
            return Loaded<Replay>::Fail(source, "over " + std::to_string(kMaxBytes >> 20) +
                                                    " MB, more than a replay may hold");
        for (size_t i = 0; i < got; ++i) {
            if (block[i] != '\n') {
                line += block[i];
                // At 1024 bytes the line may still end properly; the 1025th byte falls through to
                // Take, which refuses it for its length. The clear below is therefore reached only
                // after a newline.
                if (line.size() <= kMaxLineBytes)
                    continue; // a longer line is refused at once, before its end
            }
            if (std::optional<std::string> fault = reader.Take(line))
                return Failed(source, reader.LineNumber(), *fault);
            line.clear();
        }
    }
    // Tells a real read error from the plain end of the file, before the leftover bytes could be
    // taken as a complete last line.
    if (in.bad())
        return Loaded<Replay>::Fail(source, "cannot be read");
    // The last line when the file does not end in a newline.
    if (!line.empty())
        if (std::optional<std::string> fault = reader.Take(line))
            return Failed(source, reader.LineNumber(), *fault);
    if (std::optional<std::string> fault = reader.Finish())
        return Failed(source, reader.LineNumber(), *fault);
    return Loaded<Replay>::Of(std::move(reader.Result()));
}

// Events are appended as they come, so calls must pass rising frame numbers to keep the list
// sorted for Feed. Within a frame the order is mouse, touches, wheel, focus, back, and Feed pushes
// them in that same order.
void Replay::Capture(const Input& input, long long frame) {
    const Vector2 mouse = input.MousePosition();
    if (!lastMouse || lastMouse->first != mouse.x || lastMouse->second != mouse.y) {
        // The start position needs no event.
        if (lastMouse || mouse.x != 0 || mouse.y != 0)
            events.push_back({frame, Kind::Mouse, 0, mouse.x, mouse.y});
        lastMouse = std::pair{mouse.x, mouse.y};
    }
    for (const Touch& t : input.Touches()) {
        switch (t.phase) {
        case TouchPhase::Began: {
            // A finger that went down and moved within one frame: down where it began.
            const Vector2 start = t.position - t.deltaPosition;
            // With a position of (110, 50) and a delta of (10, 0) this records a down at (100, 50)
            // and then a move to (110, 50). The down must come first, as the move refers to its
            // finger.
            events.push_back({frame, Kind::Down, t.id, start.x, start.y});
            if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)
                events.push_back({frame, Kind::Move, t.id, t.position.x, t.position.y});
            break;
        }
        case TouchPhase::Moved:
            events.push_back({frame, Kind::Move, t.id, t.position.x, t.position.y});
            break;
        case TouchPhase::Ended:
            events.push_back({frame, Kind::Up, t.id, t.position.x, t.position.y});
            break;
        case TouchPhase::Canceled:
            events.push_back({frame, Kind::Cancel, t.id, 0, 0});
            break;
        // A resting finger changes nothing, so it costs no event.
        case TouchPhase::Stationary:
            break;
        }
    }
    if (float wheel = input.WheelDelta(); wheel != 0)
        events.push_back({frame, Kind::Wheel, 0, 0, wheel});
    if (input.FocusLost())
        events.push_back({frame, Kind::Focus, 0, 0, 0});
    if (input.BackPressed())
        events.push_back({frame, Kind::Back, 0, 0, 0});
}

// Events of earlier frames are passed over without being pushed. Afterwards the cursor stands at
// the first event of a later frame, so a second call for the same frame pushes nothing.
void Replay::Feed(Input& input, long long frame, size_t& cursor) const {
    while (cursor < events.size() && events[cursor].frame < frame)
        ++cursor;
    for (; cursor < events.size() && events[cursor].frame == frame; ++cursor) {
        const Event& e = events[cursor];
        const Vector2 p{e.x, e.y};
        switch (e.kind) {
        case Kind::Down:
            input.PushTouchDown(e.id, p);
            break;
        case Kind::Move:
            input.PushTouchMove(e.id, p);
            break;
        case Kind::Up:
            input.PushTouchUp(e.id, p);
            break;
        case Kind::Cancel:
            input.PushTouchCancel(e.id);
            break;
        case Kind::Mouse:
            input.PushMouseMove(p);
            break;
        case Kind::Wheel:
            input.PushWheel(e.y);
            break;
        case Kind::Focus:
            input.PushFocusLost();
            break;
        case Kind::Back:
            input.PushBack();
            break;
        }
    }
}

float Replay::FrameLength(long long frame, size_t& cursor) const {
    while (cursor < frameTimes.size() && frameTimes[cursor].frame < frame)
        ++cursor;
    if (cursor < frameTimes.size() && frameTimes[cursor].frame == frame)
        return frameTimes[cursor].seconds;
    return frameTime;
}

} // namespace mk
