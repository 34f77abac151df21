/*
 * Plays a parsed script against the engine, one call of BeforeFrame per frame. A command either
 * does its work at once or leaves something to wait for: a game time, a queue of input steps or a
 * number of frames. BeforeFrame serves these first and takes the next command only when none is
 * left, so commands never overlap. Input steps are queued as functions that each push one frame's
 * input. A failure goes through Fail, which writes the message and sets the status that ends the
 * run.
 */
#include "app/ScriptRunner.h"

#include "app/SceneDump.h"
#include "app/Screenshotter.h"
#include "app/ScriptCommandTable.h"
#include "app/ScriptLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScreenPlace.h"
#include "platform/ui/UiRouter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace mk {

namespace {

// The pinch has finger ids of its own, apart from the one that a `press` may still be holding
// down.
constexpr int kFinger = 0;
constexpr int kPinchA = 1;
constexpr int kPinchB = 2;
constexpr float kPinchSeconds = 0.25f;
// Game time a wait may fall short by (a frame's rounding).
constexpr double kTimeSlack = 1e-6;
// The longest failure message, after the line it is about.
constexpr size_t kShownMessage = 1024;

// A value in a message, quoted, its control bytes escaped and cut when long.
std::string Quoted(const std::string& s) {
    return "\"" + ScriptLine::Shown(s, ScriptLine::kShownLine) + "\"";
}

// The file holds a PNG picture: a writer can report success and leave nothing (a full disk).
bool HoldsPicture(const std::string& file) {
    // The array also holds a terminating zero, so the comparison below is limited to the 8 bytes
    // of the signature.
    constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    std::error_code ec;
    // With an error code passed in, a file that cannot be examined gives false rather than an
    // exception.
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    // A file shorter than 8 bytes fails on the count, before its bytes are compared.
    return in.gcount() == sizeof head && std::equal(head, head + sizeof head, kSignature);
}

} // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string scriptName,
                           float frameTime, std::ostream& out, std::ostream& err)
    : commands(std::move(commands)), scriptName(std::move(scriptName)), frameTime(frameTime),
      out(out), err(err) {}

int ScriptRunner::ExitCode() const {
    return status == Status::Failed ? 1 : 0;
}

int ScriptRunner::StepsFor(float seconds) const {
    // Rounds up to whole frames; the small subtraction keeps a float quotient just above a whole
    // number from adding a frame. At 0.1 seconds a frame, 0.25 seconds gives 3 steps. The result
    // is at least 2, also when the frame time is 0.
    int steps = frameTime > 0 ? static_cast<int>(std::ceil(seconds / frameTime - 1e-4f)) : 2;
    return std::max(2, steps);
}

// Always returns false, so a command can report and leave in one statement. The status set here is
// what stops BeforeFrame.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    err << scriptName << ":" << c.line << ": " << ScriptLine::Shown(c.text, ScriptLine::kShownLine)
        << ": " << ScriptLine::Shown(message, kShownMessage) << "\n";
    status = Status::Failed;
    return false;
}

ScriptRunner::Status ScriptRunner::BeforeFrame(Engine& engine) {
    // Each return inside the loop lets one frame pass, while going round again stays in the same
    // frame. Commands that need no time, such as `expect`, therefore run one after another before
    // a single frame.
    while (status == Status::Running) {
        if (waitUntil) {
            double now = engine.GetTime().GameTime();
            if (now + kTimeSlack < *waitUntil) {
                // The count starts again whenever game time has moved, so only an unbroken run of
                // more than kStallFrames frames without progress fails the wait. A slow clock is
                // no failure.
                waitStalledFrames = now > waitLastTime ? 0 : waitStalledFrames + 1;
                waitLastTime = now;
                if (waitStalledFrames > kStallFrames) {
                    Fail(*waitCommand, "game time does not advance (time scale " +
                                           NumberText::FormatGeneral(engine.GetTime().timeScale) +
                                           ")");
                    break;
                }
                return status;
            }
            // No return here: what follows the wait starts in the very frame in which the time is
            // reached.
            waitUntil.reset();
        }
        if (!pending.empty()) {
            FrameInput input = std::move(pending.front());
            pending.pop_front();
            input(engine);
            return status;
        }
        // `frames 3` sets the count to 3 and the loop comes here at once, so three calls return
        // and the fourth takes the next command. `frames 0` lets no frame pass.
        if (framesLeft > 0) {
            --framesLeft;
            return status;
        }
        if (next >= commands.size()) {
            status = Status::Finished;
            break;
        }
        // The index moves on before the command runs, which RunScreenshot relies on to have itself
        // run again. The command's result is not looked at; a failure shows in the status.
        const ScriptCommand& c = commands[next++];
        (this->*ScriptCommandTable::Of(c.kind).run)(engine, c);
    }
    return status;
}

std::optional<Vector2> ScriptRunner::Resolve(Engine& engine, const ScriptCommand& c,
                                             const ScriptTarget& t) {
    // A point is used as written. The checks below are for objects, whose place is known only now
    // that the command runs.
    if (t.point)
        return t.point;
    GameObject* o = engine.Find(t.path);
    if (!o) {
        Fail(c, "no object at " + t.path);
        return std::nullopt;
    }
    if (!o->ActiveInHierarchy()) {
        Fail(c, t.path + " is not active");
        return std::nullopt;
    }
    const std::optional<Vector2> seen = ScreenPlace::ScreenPoint(engine, *o);
    if (!seen) {
        Fail(c, "no UI camera sees " + t.path);
        return std::nullopt;
    }
    const Vector2 screen = engine.ScreenSize();
    const Vector2 p = *seen;
    // The edges count as on the screen: with a width of 540, an x of 540 still passes.
    if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) {
        Fail(c, t.path + " is off the screen (at " + NumberText::FormatGeneral(p.x) + "," +
                    NumberText::FormatGeneral(p.y) + ")");
        return std::nullopt;
    }
    return p;
}

bool ScriptRunner::RunWait(Engine& engine, const ScriptCommand& c) {
    waitUntil = engine.GetTime().GameTime() + c.seconds;
    waitLastTime = engine.GetTime().GameTime();
    waitStalledFrames = 0;
    // Points into `commands`, so that list must not change while the wait lasts. It lets a stalled
    // wait be reported with its own line.
    waitCommand = &c;
    return true;
}

bool ScriptRunner::RunFrames(Engine&, const ScriptCommand& c) {
    framesLeft = c.count;
    return true;
}

bool ScriptRunner::RunTouch(Engine& engine, const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    std::optional<Vector2> p = Resolve(engine, c, c.target);
    if (!p)
        return false;
    if (pressedAt)
        return Fail(c, "a finger is already down (release it first)");
    // Remembered as the place where a later `wheel` turns.
    lastPoint = *p;
    Vector2 at = *p;
    // The mouse moves to the point in the same frame in which the finger goes down. A tap lifts
    // the finger in the next frame; a press leaves it down and records where.
    pending.push_back([at](Engine& e) {
        e.GetInput().PushMouseMove(at);
        e.GetInput().PushTouchDown(kFinger, at);
    });
    if (c.kind == K::Tap)
        pending.push_back([at](Engine& e) { e.GetInput().PushTouchUp(kFinger, at); });
    else
        pressedAt = at;
    return true;
}

bool ScriptRunner::RunRelease(Engine&, const ScriptCommand& c) {
    if (!pressedAt)
        return Fail(c, "no finger is down (press first)");
    Vector2 at = *pressedAt;
    // Cleared before the finger is really up, which does no harm to the order: the queued lift is
    // pushed before the next command is taken.
    pressedAt.reset();
    pending.push_back([at](Engine& e) { e.GetInput().PushTouchUp(kFinger, at); });
    return true;
}

bool ScriptRunner::RunDrag(Engine& engine, const ScriptCommand& c) {
    if (pressedAt)
        return Fail(c, "a finger is already down (release it first)");
    // Both ends are resolved before anything is queued, so a drag that fails leaves no finger
    // down.
    std::optional<Vector2> from = Resolve(engine, c, c.target);
    if (!from)
        return false;
    std::optional<Vector2> to = Resolve(engine, c, c.to);
    if (!to)
        return false;
    Vector2 a = *from;
    Vector2 b = *to;
    lastPoint = b;
    // The item the press takes: its last step puts the finger where the item drops at the
    // end point (below it for one drawn above the finger); the finger lifts there.
    Ref<DragItem> item = UiRouter::DragItemAt(engine, a);
    pending.push_back([a](Engine& e) { e.GetInput().PushTouchDown(kFinger, a); });
    int steps = StepsFor(c.seconds);
    // Stops one short of `steps`, since the last move is queued separately below. With 4 steps the
    // moves go to 1/4, 2/4 and 3/4 of the way; with the press, the last move and the lift, the
    // drag takes 6 frames.
    for (int i = 1; i < steps; ++i) {
        Vector2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
        pending.push_back([p](Engine& e) { e.GetInput().PushTouchMove(kFinger, p); });
    }
    // Worked out in its own frame, because it needs the finger's position at that time. Without a
    // touch or a dragged item the finger simply goes to `b`.
    pending.push_back([item, b](Engine& e) {
        const Touch* finger = e.GetInput().FindTouch(kFinger);
        const DragItem* dragged = item.Get();
        Vector2 end = b;
        if (finger && dragged)
            end = UiRouter::FingerForDrop(e, *dragged, finger->position, b);
        e.GetInput().PushTouchMove(kFinger, end);
    });
    // The last move may have ended somewhere other than `b`, so the finger lifts where it is;
    // lifting at `b` could shift the drop.
    pending.push_back([b](Engine& e) {
        const Touch* finger = e.GetInput().FindTouch(kFinger);
        e.GetInput().PushTouchUp(kFinger, finger ? finger->position : b);
    });
    return true;
}

bool ScriptRunner::RunPinch(Engine&, const ScriptCommand& c) {
    // One frame of both fingers `distance` pixels apart about the centre. Plain values, not
    // structured bindings: clang before 16 cannot capture those.
    enum class Phase { Down, Move, Up };
    // The fingers lie level with the centre: for centre (270,480) and distance 100 they are at
    // (220,480) and (320,480).
    auto frame = [center = c.center](float distance, Phase phase) -> FrameInput {
        const Vector2 a = center - Vector2{distance * 0.5f, 0};
        const Vector2 b = center + Vector2{distance * 0.5f, 0};
        return [a, b, phase](Engine& e) {
            Input& input = e.GetInput();
            if (phase == Phase::Down) {
                input.PushTouchDown(kPinchA, a);
                input.PushTouchDown(kPinchB, b);
            } else if (phase == Phase::Move) {
                input.PushTouchMove(kPinchA, a);
                input.PushTouchMove(kPinchB, b);
            } else {
                input.PushTouchUp(kPinchA, a);
                input.PushTouchUp(kPinchB, b);
            }
        };
    };
    pending.push_back(frame(c.from, Phase::Down));
    int steps = StepsFor(kPinchSeconds);
    // Includes the last step, so the fingers reach the final distance before they lift. From 100
    // to 200 in 4 steps the distances are 125, 150, 175 and 200.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        pending.push_back(frame(c.from + (c.until - c.from) * t, Phase::Move));
    }
    pending.push_back(frame(c.until, Phase::Up));
    lastPoint = c.center;
    return true;
}

bool ScriptRunner::RunWheel(Engine&, const ScriptCommand& c) {
    Vector2 at = lastPoint;
    float amount = c.amount;
    // The mouse is moved first so that the wheel turns at the last point touched, dragged to or
    // pinched about.
    pending.push_back([at, amount](Engine& e) {
        e.GetInput().PushMouseMove(at);
        e.GetInput().PushWheel(amount);
    });
    return true;
}

bool ScriptRunner::RunScreenshot(Engine& engine, const ScriptCommand& c) {
    if (!screenshotter)
        return Fail(c, "this run has no renderer to take a screenshot with");
    if (engine.GetTime().FrameCount() == 0) {
        // Nothing has started, so nothing is laid out: one frame first, then this command
        // again.
        framesLeft = 1;
        // Undoes the step BeforeFrame made when it took this command, so the same command is taken
        // again once the frame has passed.
        --next;
        return true;
    }
    // The file is examined only after the renderer reports success.
    if (!screenshotter->Screenshot(engine, c.file) || !HoldsPicture(c.file))
        return Fail(c, "the screenshot could not be written to " + c.file);
    return true;
}

bool ScriptRunner::RunQuit(Engine&, const ScriptCommand&) {
    pending.clear();
    framesLeft = 0;
    // Ends the loop in BeforeFrame at once; commands after `quit` are not run, and the exit code
    // is 0.
    status = Status::Finished;
    return true;
}

bool ScriptRunner::RunDump(Engine& engine, const ScriptCommand& c) {
    std::string text = SceneDump::Scene(engine).dump(2);
    if (c.file.empty()) {
        out << text << "\n";
        return true;
    }
    // Binary mode keeps the line ends as \n on every platform, and an existing file is replaced.
    std::ofstream file(c.file, std::ios::binary | std::ios::trunc);
    file << text << "\n";
    // Closing writes out what is still buffered, so a full disk may show only here. The check has
    // to come after it.
    file.close();
    if (!file)
        return Fail(c, "cannot write " + c.file);
    return true;
}

bool ScriptRunner::RunExpect(Engine& engine, const ScriptCommand& c) {
    std::string expected = Quoted(c.value);
    std::string wanted = c.path + " " + c.property + " " +
                         std::string(ScriptCompare::Text(c.compare)) + " " + expected;
    GameObject* o = engine.Find(c.path);
    std::optional<std::string> found;
    // Handled before the missing object is reported, so that `expect /UI/Card exists == false` can
    // hold.
    if (c.property == "exists") {
        found = o ? "true" : "false";
    } else if (!o) {
        return Fail(c, "expected " + wanted + ", found no object at " + c.path);
    } else if (std::optional<nlohmann::json> v =
                   SceneDump::Property(SceneDump::Object(*o), c.property)) {
        found = SceneDump::Text(*v);
    } else {
        return Fail(c, "expected " + wanted + ", found no property '" + c.property + "'");
    }
    // Every path that gets here has set `found`; the others have already failed.
    if (!ScriptCompare::Holds(c.compare, *found, c.value))
        return Fail(c, "expected " + wanted + ", found " + Quoted(*found));
    return true;
}

} // namespace mk
