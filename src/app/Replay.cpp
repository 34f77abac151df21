#include "app/Replay.h"

#include "platform/ui/Input.h"

#include <array>
#include <charconv>
#include <sstream>

namespace mk {

namespace {

constexpr std::string_view kMagic = "mergekeep-replay 1";

constexpr std::array<std::string_view, 8> kKindNames = {"down",  "move",  "up",    "cancel",
                                                        "mouse", "wheel", "focus", "back"};

std::string Number(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

template <typename T>
bool ReadNumber(std::string_view word, T& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return !word.empty() && ec == std::errc() && end == word.data() + word.size();
}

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
    if (stage)
        out << "stage " << stage->first + 1 << " " << stage->second + 1 << "\n";
    else if (scene)
        out << "scene " << *scene << "\n";
    out << "frametime " << Number(frameTime) << "\n"
        << "frames " << frames << "\n";
    for (const FrameTime& t : frameTimes)
        out << "t " << t.frame << " " << Number(t.seconds) << "\n";
    for (const Event& e : events) {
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

std::optional<Replay> Replay::Read(std::string_view text, std::string& error) {
    Replay r;
    int lineNumber = 0;
    auto fail = [&](std::string message) {
        error = std::to_string(lineNumber) + ": " + message;
        return std::optional<Replay>{};
    };
    bool sawMagic = false;
    long long lastEvent = 0;
    long long lastTime = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!sawMagic) {
            if (line != kMagic)
                return fail("not a replay (the first line is not \"" + std::string(kMagic) + "\")");
            sawMagic = true;
            continue;
        }
        std::vector<std::string_view> w = Words(line);
        if (w.empty())
            continue;
        const std::string_view key = w[0];
        if (key == "seed" && w.size() == 2 && ReadNumber(w[1], r.seed))
            continue;
        if (key == "stage" && w.size() == 3) {
            int c = 0;
            int s = 0;
            if (!ReadNumber(w[1], c) || !ReadNumber(w[2], s) || c < 1 || s < 1)
                return fail("a stage is CHAPTER STAGE, each from 1");
            r.stage = std::pair{c - 1, s - 1};
            continue;
        }
        int scene = 0;
        if (key == "scene" && w.size() == 2 && ReadNumber(w[1], scene) && scene >= 0) {
            r.scene = scene;
            continue;
        }
        if (key == "frametime" && w.size() == 2 && ReadNumber(w[1], r.frameTime) && r.frameTime > 0)
            continue;
        if (key == "frames" && w.size() == 2 && ReadNumber(w[1], r.frames) && r.frames >= 0)
            continue;
        if ((key == "t" || key == "e") && w.size() >= 3) {
            long long frame = 0;
            long long& last = key == "t" ? lastTime : lastEvent;
            if (!ReadNumber(w[1], frame) || frame < last)
                return fail("frames must count up from 0");
            last = frame;
            if (key == "t") {
                FrameTime t{frame, 0};
                if (w.size() != 3 || !ReadNumber(w[2], t.seconds) || t.seconds < 0)
                    return fail("t FRAME SECONDS");
                r.frameTimes.push_back(t);
                continue;
            }
            Event e{frame};
            size_t kind = 0;
            while (kind < kKindNames.size() && kKindNames[kind] != w[2])
                ++kind;
            if (kind == kKindNames.size())
                return fail("no input event '" + std::string(w[2]) + "'");
            e.kind = static_cast<Kind>(kind);
            bool ok = false;
            switch (e.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
                ok = w.size() == 6 && ReadNumber(w[3], e.id) && ReadNumber(w[4], e.x) &&
                     ReadNumber(w[5], e.y);
                break;
            case Kind::Cancel:
                ok = w.size() == 4 && ReadNumber(w[3], e.id);
                break;
            case Kind::Mouse:
                ok = w.size() == 5 && ReadNumber(w[3], e.x) && ReadNumber(w[4], e.y);
                break;
            case Kind::Wheel:
                ok = w.size() == 4 && ReadNumber(w[3], e.y);
                break;
            case Kind::Focus:
            case Kind::Back:
                ok = w.size() == 3;
                break;
            }
            if (!ok)
                return fail("the " + std::string(w[2]) + " event does not read");
            r.events.push_back(e);
            continue;
        }
        return fail("does not read: " + std::string(line.substr(0, 64)));
    }
    if (!sawMagic) {
        lineNumber = 1;
        return fail("not a replay (empty)");
    }
    return r;
}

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
