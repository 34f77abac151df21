#include "app/Replay.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "platform/core/Log.h"
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace mk {
namespace {

// What a frame's input shows once the queued events are taken in.
struct Seen {
    int id;
    TouchPhase phase;
    float x, y, dx, dy;
};

std::vector<Seen> SeenIn(const Input& input) {
    std::vector<Seen> seen;
    for (const Touch& t : input.Touches())
        seen.push_back(
            {t.id, t.phase, t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y});
    return seen;
}

bool operator==(const Seen& a, const Seen& b) {
    return a.id == b.id && a.phase == b.phase && a.x == b.x && a.y == b.y && a.dx == b.dx &&
           a.dy == b.dy;
}

// A finger that goes down and moves within one frame, a held frame, a drag with the mouse
// moving, a release, a cancelled second finger, the wheel, a lost focus and the back key: captured
// frame by frame, written, read back and fed into a fresh input, every frame shows the same.
TEST(ReplayTest, CapturedInputWrittenAndReadBackPlaysTheSameFrames) {
    using Push = void (*)(Input&);
    const std::vector<std::vector<Push>> frames = {
        {[](Input& i) {
             i.PushTouchDown(0, {10.5f, 20.25f});
         },
         [](Input& i) {
             i.PushTouchMove(0, {12.1f, 22.3f});
         }},
        {},
        {[](Input& i) {
             i.PushMouseMove({100.3f, 200.7f});
         },
         [](Input& i) {
             i.PushTouchMove(0, {100.3f, 200.7f});
         },
         [](Input& i) {
             i.PushTouchDown(1, {5, 5});
         }},
        {[](Input& i) {
             i.PushTouchUp(0, {101, 201});
         },
         [](Input& i) { i.PushTouchCancel(1); }, [](Input& i) { i.PushWheel(-1.5f); }},
        {[](Input& i) { i.PushFocusLost(); }, [](Input& i) { i.PushBack(); }},
    };
    Input live;
    Replay recorded;
    recorded.seed = 18446744073709551615ULL;
    recorded.stage = std::pair{2, 9};
    std::vector<std::vector<Seen>> liveFrames;
    std::vector<float> liveMouseX;
    for (size_t f = 0; f < frames.size(); ++f) {
        for (Push push : frames[f])
            push(live);
        live.BeginFrame();
        liveFrames.push_back(SeenIn(live));
        liveMouseX.push_back(live.MousePosition().x);
        recorded.Capture(live, static_cast<long long>(f));
    }
    recorded.frames = static_cast<long long>(frames.size());
    recorded.frameTimes.push_back({3, 0.05f});

    Loaded<Replay> loaded = Replay::Read(recorded.Write(), "run.replay");
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    const Replay* read = &loaded.value;
    EXPECT_EQ(read->seed, recorded.seed);
    EXPECT_EQ(read->stage, recorded.stage);
    EXPECT_EQ(read->frames, recorded.frames);
    EXPECT_EQ(read->Write(), recorded.Write());

    Input replayed;
    size_t cursor = 0;
    size_t timeCursor = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        read->Feed(replayed, static_cast<long long>(f), cursor);
        replayed.BeginFrame();
        EXPECT_EQ(SeenIn(replayed), liveFrames[f]) << "frame " << f;
        EXPECT_EQ(replayed.MousePosition().x, liveMouseX[f]) << "frame " << f;
        EXPECT_EQ(read->FrameLength(static_cast<long long>(f), timeCursor),
                  f == 3 ? 0.05f : read->frameTime);
    }
    EXPECT_EQ(replayed.WheelDelta(), 0);
    EXPECT_TRUE(replayed.FocusLost());
    EXPECT_TRUE(replayed.BackPressed());
}

TEST(ReplayTest, AReplayThatDoesNotReadNamesItsLine) {
    const std::string head = "mergekeep-replay 1\nseed 1\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "line 1: not a replay"},
        {"some other file\n", "line 1: not a replay"},
        {head + "stage 0 1\n", "line 3: a stage is CHAPTER STAGE"},
        {head + "e 5 down 0 1 2\ne 4 up 0 1 2\n", "line 4: frames must count up"},
        {head + "e 1 jump 0 1 2\n", "line 3: no input event 'jump'"},
        {head + "e 1 down 0 1\n", "line 3: the down event does not read"},
        {head + "e 1 wheel x\n", "line 3: the wheel event does not read"},
        {head + "seed -1\n", "line 3: does not read"},
        {head + "frames\n", "line 3: does not read"},
        // A count past a day of frames would run (nearly) for ever.
        {head + "frames 5184001\n", "line 3: frames is a count from 0 to 5184000"},
        {head + "frames 2147483648\n", "line 3: frames is a count from 0 to 5184000"},
        // Positions and lengths that are not finite would reach the engine's geometry.
        {head + "e 1 down 0 inf 2\n", "line 3: the down event's numbers must be finite"},
        {head + "e 1 move 0 1 -inf\n", "line 3: the move event's numbers must be finite"},
        {head + "e 1 up 0 nan 2\n", "line 3: the up event's numbers must be finite"},
        {head + "e 1 mouse nan nan\n", "line 3: the mouse event's numbers must be finite"},
        {head + "e 1 wheel inf\n", "line 3: the wheel event's numbers must be finite"},
        {head + "frametime inf\n", "line 3: frametime is the nominal frame length"},
        {head + "frametime 0\n", "line 3: frametime is the nominal frame length"},
        {head + "frametime 2\n", "line 3: frametime is the nominal frame length"},
        {head + "t 1 nan\n", "line 3: t FRAME SECONDS"},
        {head + "t 1 3601\n", "line 3: t FRAME SECONDS"},
        {head + "# " + std::string(Replay::kMaxLineBytes, 'x') + "\n",
         "line 3: longer than 1024 bytes"},
        // The quote of a line that does not read is whole letters or escapes.
        {head + "s\xC3\n", "line 3: does not read: s\\xC3"},
    };
    for (const Case& c : cases) {
        Loaded<Replay> read = Replay::Read(c.text, "run.replay");
        EXPECT_FALSE(read.Ok()) << c.text;
        EXPECT_EQ(read.error.rfind("run.replay: " + c.error, 0), 0u)
            << c.text << " gave " << read.error;
    }
    // The edges themselves read.
    Loaded<Replay> edges = Replay::Read(
        head + "frametime 1\nframes 5184000\nt 0 3600\ne 0 down 0 -3.4e38 3.4e38\n", "r");
    ASSERT_TRUE(edges.Ok()) << edges.error;
    EXPECT_EQ(edges.value.frames, Replay::kMaxFrames);
}

// A replay file is read line by line as it comes and checked as it is read: a file over the
// cap is refused before it is read, a line too long as soon as it passes the line cap, and a
// file reads as its text does.
TEST(ReplayTest, AReplayFileIsCappedAndCheckedLineByLine) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("mk-replay-file-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string text = "mergekeep-replay 1\r\nseed 9\nstage 1 2\nframetime 0.016666668\n"
                             "frames 90\nt 4 0.5\ne 3 down 7 100.5 -20\ne 3 up 7 100.5 -20";
    std::ofstream(dir / "good.replay", std::ios::binary) << text;
    Loaded<Replay> fromFile = Replay::ReadFile(dir / "good.replay");
    ASSERT_TRUE(fromFile.Ok()) << fromFile.error;
    Loaded<Replay> fromText = Replay::Read(text, "good.replay");
    ASSERT_TRUE(fromText.Ok()) << fromText.error;
    EXPECT_EQ(fromFile.value.Write(), fromText.value.Write());
    EXPECT_EQ(fromFile.value.events.size(), 2u) << "the last line has no line feed";

    {
        std::ofstream huge(dir / "huge.replay", std::ios::binary);
        huge << "mergekeep-replay 1\n";
        huge.seekp(static_cast<std::streamoff>(Replay::kMaxBytes));
        huge << '\n'; // one byte past the cap, as a sparse file
    }
    const std::string huge = (dir / "huge.replay").string();
    EXPECT_EQ(Replay::ReadFile(huge).error, huge + ": over 16 MB, more than a replay may hold");

    // One line of a megabyte without a line feed: refused at its cap, it is never held whole.
    std::ofstream(dir / "long.replay", std::ios::binary) << "mergekeep-replay 1\nseed 1\n"
                                                         << std::string(1u << 20, '7');
    EXPECT_NE(Replay::ReadFile(dir / "long.replay").error.find(": line 3: longer than 1024 bytes"),
              std::string::npos);
    EXPECT_NE(Replay::ReadFile(dir / "missing.replay").error.find("is not a file"),
              std::string::npos);
    EXPECT_NE(Replay::ReadFile(dir).error.find("is not a file"), std::string::npos);

    // A recording past those limits is told that it will not play back.
    Replay recorded;
    recorded.frames = 90;
    EXPECT_EQ(recorded.PlaybackFault(recorded.Write()), "");
    EXPECT_NE(
        recorded.PlaybackFault(std::string(Replay::kMaxBytes + 1, ' ')).find("bytes are more"),
        std::string::npos);
    recorded.frames = Replay::kMaxFrames + 1;
    EXPECT_NE(recorded.PlaybackFault(recorded.Write()).find("frames are more"), std::string::npos);

    // The program refuses such a replay as a usage error naming the file and the line.
    std::ofstream(dir / "endless.replay") << "mergekeep-replay 1\nframes 4294967296\n";
    const std::string endless = (dir / "endless.replay").string();
    const std::vector<std::string_view> args = {"--replay", endless, "--headless"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(App::Main(args, "mergekeep", App::Providers{}, out, err), CommandLine::kExitUsage);
    EXPECT_NE(err.str().find(endless + ": line 2: frames is a count from 0 to 5184000"),
              std::string::npos)
        << err.str();
    fs::remove_all(dir);
}

TEST(ReplayTest, BotAndReplayOptionsReadAndConflictsAreRefused) {
    std::vector<std::string_view> good = {"--simulate", "--stage",      "2:3",
                                          "--autoplay", "good",         "--record",
                                          "r.replay",   "--final-dump", "end.json"};
    CommandLine::Result r = CommandLine::Parse(good);
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.error;
    EXPECT_TRUE(r.options.simulate);
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.autoplay, AutoplayKind::Good);
    EXPECT_EQ(r.options.recordPath, "r.replay");
    EXPECT_EQ(r.options.finalDumpPath, "end.json");

    const std::vector<std::vector<std::string_view>> refused = {
        {"--autoplay", "clever"},
        {"--simulate", "--autoplay", "naive"},
        {"--simulate", "--stage", "1:1"},
        {"--replay", "r.replay", "--autoplay", "naive"},
        {"--replay", "r.replay", "--script", "s.mkscript"},
        {"--script", "s.mkscript", "--soak", "2"},
        {"--soak", "0"},
        {"--simulate=1"},
    };
    for (const auto& args : refused)
        EXPECT_EQ(CommandLine::Parse(args).outcome, CommandLine::Outcome::Error) << args[0];
}

// A window that notes what it was asked to show; it can be one that shows no replays.
class NotingWindow final : public FrontEnd {
public:
    struct Seen {
        bool shown = false;
        bool ran = false;
        uint64_t seed = 0;
        long long frames = 0;
    };
    NotingWindow(Seen& seen, bool showsReplays) : seen(seen), showsReplays(showsReplays) {}
    int Run(Engine&, const AppOptions&, ScriptRunner*) override {
        seen.ran = true;
        return CommandLine::kExitOk;
    }
    bool ShowReplay(const Replay& replay) override {
        if (!showsReplays)
            return false;
        seen.shown = true;
        seen.seed = replay.seed;
        seen.frames = replay.frames;
        return true;
    }

private:
    Seen& seen;
    bool showsReplays;
};

// Without --headless a replay goes to the window, started from the record; a build without a
// window, or a window that cannot show one, refuses it with a usage error and runs nothing.
TEST(ReplayTest, AReplayWithoutHeadlessIsShownInTheWindow) {
    Log::SetConsole(false);
    // Apart per process: a parallel run of the suite would find the store's folder held.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("mk-replay-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "run.replay").string();
    std::ofstream(file) << "mergekeep-replay 1\nseed 42\nscene 1\nframetime 0.016666668\n"
                           "frames 7\ne 3 down 0 100 200\n";
    const std::string data = (dir / "data").string();
    const std::vector<std::string_view> args = {"--replay", file, "--data-dir", data};
    struct Case {
        const char* what;
        bool window;
        bool showsReplays;
        int code;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"window", true, true, CommandLine::kExitOk, ""},
        {"window without replays", true, false, CommandLine::kExitUsage,
         "this front end cannot show a replay; run it with --headless"},
        {"no window", false, false, CommandLine::kExitUsage, "this build has no window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingWindow::Seen seen;
        App::Providers providers;
        if (c.window)
            providers.windowed = [&seen, &c] {
                return std::make_unique<NotingWindow>(seen, c.showsReplays);
            };
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(App::Main(args, "mergekeep", providers, out, err), c.code) << err.str();
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        EXPECT_EQ(seen.ran, c.code == CommandLine::kExitOk);
        EXPECT_EQ(seen.shown, c.showsReplays);
        if (seen.shown) {
            EXPECT_EQ(seen.seed, 42u);
            EXPECT_EQ(seen.frames, 7);
        }
    }
    Log::SetConsole(true);
}

} // namespace
} // namespace mk
