/*
 * Drives the whole program through App::Main with command lines and small scripts, and checks the
 * exit code, the printed output and the error text. The fixture gives each test its own folder and
 * empties both streams before a run, so a test reads only its latest run. The script helpers play
 * on the demo scene, while the stage and scene tests start the game's own scenes. Usage errors and
 * failures during a run have separate exit codes, which the tests keep apart. Screenshot tests
 * plug in a renderer of their own, as the fixture provides none.
 */
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Screenshotter.h"
#include "app/ScriptParser.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#ifdef MERGEKEEP_HAVE_SDL
#include "app/SdlFrontEnd.h"
#endif

namespace mk {
namespace {

// Runs the program in this process against the demo scene, keeping what it prints.
class AppScriptTest : public ::testing::Test {
protected:
    AppScriptTest() { Log::SetConsole(false); }

    // Each test has a folder of its own: the suite's tests run in parallel processes, and one
    // test clearing a shared store would pull it from under another. The process's number
    // keeps two runs of the suite apart (another build's, at the same time): the second would
    // find the store's folder held by the first.
    static std::filesystem::path TestDir() {
        // GoogleTest knows the current test from before the fixture is built until after it is
        // destroyed, so this also works in the initialiser of dataDir and in the destructor.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("mk-app-" + std::to_string(::getpid())) /
                                    (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::create_directories(dir);
        return dir;
    }
    ~AppScriptTest() override {
        std::error_code error;
        // The parent is the folder of the whole process, so nothing of it stays behind in the
        // temporary directory. The error_code form is used because a destructor must not throw
        // when the removal fails.
        std::filesystem::remove_all(TestDir().parent_path(), error);
        Log::SetConsole(true);
    }

    // Every run keeps its store in the test's own folder, never the player's.
    int Run(std::vector<std::string_view> args) {
        // Without the reset a second run in the same test would be checked against the text of the
        // first as well.
        out.str({});
        err.str({});
        args.push_back("--data-dir");
        // The arguments are views, so the strings behind them have to outlive the run; dataDir is
        // a member for that reason.
        args.push_back(dataDir);
        return App::Main(args, "mergekeep", providers, out, err);
    }
    // The demo scene's runs.
    int RunDemo(std::vector<std::string_view> args) {
        args.push_back("--scene");
        args.push_back("10");
        return Run(std::move(args));
    }
    // Writes a script into the test's temporary folder and runs it headless.
    int RunScript(const std::string& name, const std::string& text) {
        std::filesystem::path file = TestDir() / name;
        // The unnamed stream is closed at the end of this statement, so the whole text is in the
        // file before the program opens it.
        std::ofstream(file) << text;
        // Kept in a member because the argument list only views it, and because tests look for
        // this path in the error messages afterwards.
        scriptPath = file.string();
        return RunDemo({"--headless", "--script", scriptPath});
    }

    App::Providers providers; // none: no window, no renderer
    std::ostringstream out;
    std::ostringstream err;
    std::string scriptPath;
    std::string dataDir = (TestDir() / "data").string();
};

// Finds the first dumped object with this path, or null. The result points into the dump, so the
// dump has to stay alive while it is used.
const nlohmann::json* FindObject(const nlohmann::json& dump, std::string_view path) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["path"] == path)
            return &o;
    return nullptr;
}

TEST_F(AppScriptTest, DemoScriptTapsDragsChecksAndDumps) {
    std::string script = std::string(MERGEKEEP_SOURCE_DIR) + "/tests/e2e/demo.mkscript";
    ASSERT_EQ(RunDemo({"--headless", "--script", script, "--seed", "3"}), CommandLine::kExitOk)
        << err.str();
    // The parser accepts nothing after the JSON value, so this also shows that the program printed
    // the dump and no other text to its output.
    nlohmann::json dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["scene"]["index"], 10);
    EXPECT_EQ(dump["scene"]["name"], "Demo");
    const nlohmann::json* gem = FindObject(dump, "/UI/LeftBox/Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ((*gem)["drag"]["dragging"], false);
    EXPECT_EQ((*gem)["collider"]["enabled"], true);
    const nlohmann::json* demo = FindObject(dump, "/UI/Demo");
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ((*demo)["state"]["taps"], 3);
    EXPECT_EQ((*demo)["state"]["selected"], "Item02");
    const nlohmann::json* popup = FindObject(dump, "/UI/Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((*popup)["active"], false);
    EXPECT_EQ((*FindObject(dump, "/UI/Counter"))["label"]["text"], "Taps: 3");
}

TEST_F(AppScriptTest, FailingExpectNamesTheLineTheExpectationAndWhatWasFound) {
    int code = RunScript("fail.mkscript", "tap /UI/TapButton\n"
                                          "# the counter shows one tap\n"
                                          "expect /UI/Counter text == Taps: 5\n"
                                          "dump\n");
    EXPECT_EQ(code, CommandLine::kExitFailed);
    EXPECT_NE(err.str().find(scriptPath + ":3:"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("expected /UI/Counter text == \"Taps: 5\", found \"Taps: 1\""),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(out.str().empty()); // nothing after the failure ran
}

TEST_F(AppScriptTest, ComparesNumbersAsNumbersAndTheRestAsText) {
    // One expectation and whether it should hold. Those that should not hold are as important as
    // the others: they show that the comparison is really made.
    struct Case {
        const char* check;
        bool holds;
    };
    // After two taps: taps 2, bar 0.2, label "Taps: 2".
    const Case cases[] = {
        {"/UI/Demo state.taps < 10", true}, // as text "2" < "10" would not hold
        {"/UI/Demo state.taps == 2.0", true},
        {"/UI/TapBar value > 0.15", true},
        {"/UI/TapBar value <= 0.19", false},
        {"/UI/Counter text contains ps: 2", true},
        {"/UI/Counter text > Taps: 10", true}, // text: '2' sorts after '1'
        {"/UI/Counter enabled == true", true},
        {"/UI/Popup activeSelf == false", true},
        {"/UI/Nothing exists == false", true},
        {"/UI/Counter sprite == x", false}, // a label has no sprite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        // Each case starts the program again, so the counter stands at two taps every time instead
        // of growing from case to case.
        int code = RunScript("compare.mkscript", std::string("tap /UI/TapButton\n"
                                                             "tap /UI/TapButton\n"
                                                             "expect ") +
                                                     c.check + "\n");
        // A check that does not hold has to end as a failed run, not as a usage error. This
        // includes asking a label for its sprite, which is well-formed but finds nothing to
        // compare.
        EXPECT_EQ(code, c.holds ? CommandLine::kExitOk : CommandLine::kExitFailed) << err.str();
    }
}

TEST_F(AppScriptTest, SyntaxErrorsExitTwoBeforeAnythingRuns) {
    int code = RunScript("bad.mkscript", "dump\n"
                                         "tap button\n"
                                         "wait\n");
    EXPECT_EQ(code, CommandLine::kExitUsage);
    EXPECT_NE(err.str().find(scriptPath + ":2: 'button' is not a target"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find(scriptPath + ":3: usage: wait SECONDS"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(AppScriptTest, CommandsThatCannotGoOnFailTheRun) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Each script is well-formed and stops only when it is carried out. The drag case needs the
    // press before it to have a finger down already, and the screenshot case relies on the
    // fixture's empty providers.
    const Case cases[] = {
        {"tap /UI/Nope\n", "no object at /UI/Nope"},
        {"tap /UI/Popup/Panel/CloseButton\n", "/UI/Popup/Panel/CloseButton is not active"},
        {"release\n", "no finger is down"},
        {"press /UI/TapButton\ndrag /UI/TapButton /UI/OpenButton\n", "a finger is already down"},
        {"screenshot shot.png\n", "no renderer"},
        {"expect /UI/Nope text == x\n", "found no object at /UI/Nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A missing object fails a check of its text, whereas a check that it does not exist may
        // pass, as in the comparison test above.
        EXPECT_EQ(RunScript("stop.mkscript", c.script), CommandLine::kExitFailed);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(AppScriptTest, ProgramExitCodes) {
    EXPECT_EQ(Run({"--help"}), CommandLine::kExitOk);
    EXPECT_NE(out.str().find("--script FILE"), std::string::npos);
    EXPECT_EQ(Run({"--headless", "--frames", "30"}), CommandLine::kExitOk);
    // A scene number that does not exist counts as a mistake in the command line, so the code is
    // the usage one and not that of a failed run.
    EXPECT_EQ(Run({"--headless", "--scene", "7", "--frames", "1"}), CommandLine::kExitUsage);
    EXPECT_NE(err.str().find("there is no scene 7"), std::string::npos);
    EXPECT_EQ(Run({"--bogus"}), CommandLine::kExitUsage);
    EXPECT_NE(err.str().find("unknown option '--bogus'"), std::string::npos);
    EXPECT_EQ(Run({"--headless", "--script", "/no/such/file.mkscript"}), CommandLine::kExitUsage);
    // The providers hold no window, so a run without --headless cannot start; the message has to
    // name the option that would help.
    EXPECT_EQ(Run({"--frames", "1"}), CommandLine::kExitUsage); // no window in this run
    EXPECT_NE(err.str().find("--headless"), std::string::npos);
}

// A stage straight from the command line: the pre-loader's data object selects it in the
// player's store and the battle loads in the first frame; the lobby never comes.
TEST_F(AppScriptTest, StageOptionStartsTheBattleThroughThePreLoader) {
    // Starts from an empty store, so the prefs.sqlite found at the end must come from this run.
    std::filesystem::remove_all(dataDir);
    std::filesystem::path dumpFile = TestDir() / "stage.json";
    std::filesystem::path file = TestDir() / "stage.mkscript";
    // The first expect runs before any frame, while the quick-start object still holds the chosen
    // stage; one frame later it must be gone. The dump goes to a file of its own, so it is read
    // from there and not from the captured output.
    std::ofstream(file) << "expect /QuickStart state.stage == 2:3\n"
                           "frames 1\n"
                           "expect /QuickStart exists == false\n"
                           "wait 3\n" // past the pre-loader's two seconds
                           "dump " +
                               dumpFile.string() + "\n";
    ASSERT_EQ(Run({"--headless", "--scene", "2", "--stage", "2:3", "--script", file.string()}),
              CommandLine::kExitOk)
        << err.str();
    std::ifstream in(dumpFile);
    nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["scene"]["index"], 2);
    const nlohmann::json* data = FindObject(dump, "/DataManager");
    ASSERT_NE(data, nullptr);
    // The option counts from 1 and the state from 0, so 2:3 is chapter 1, stage 2 here.
    EXPECT_EQ((*data)["state"]["playingChapter"], 1);
    EXPECT_EQ((*data)["state"]["playingStage"], 2);
    // A wave count above zero shows that the stage's data was loaded, not just its number stored.
    EXPECT_GT((*data)["state"]["waveCount"], 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "prefs.sqlite"));

    // --stage alone means the battle too.
    EXPECT_EQ(Run({"--headless", "--stage", "1:1", "--frames", "2"}), CommandLine::kExitOk)
        << err.str();
}

// The lobby and the battle need the pre-loader's data object: started by number they come
// through it, in its first frame.
TEST_F(AppScriptTest, GameScenesByNumberStartThroughThePreLoader) {
    // A command line and where it should lead. A scene given without a stage is expected to play
    // the first one, 0 and 0, while 3:10 becomes chapter 2, stage 9.
    struct Case {
        std::vector<std::string_view> args;
        int scene;
        int chapter; // playing, from 0
        int stage;
    };
    const Case cases[] = {
        {{"--scene", "1"}, 1, 0, 0},
        {{"--scene", "2"}, 2, 0, 0},
        {{"--stage", "3:10"}, 2, 2, 9},
    };
    const std::filesystem::path dumpFile = TestDir() / "quick.json";
    const std::string file = (TestDir() / "quick.mkscript").string();
    // One script serves all cases and each run writes the same dump file anew. The wait of 2.5
    // seconds goes past the pre-loader's two, so a late change of scene would show up in the dump.
    std::ofstream(file) << "frames 1\nexpect /DataManager exists == true\nwait 2.5\ndump " +
                               dumpFile.string() + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        // The table is const, so the shared options are added to a copy.
        std::vector<std::string_view> args = c.args;
        args.push_back("--headless");
        args.push_back("--script");
        args.push_back(file);
        ASSERT_EQ(Run(args), CommandLine::kExitOk) << err.str();
        std::ifstream in(dumpFile);
        nlohmann::json dump = nlohmann::json::parse(in);
        EXPECT_EQ(dump["scene"]["index"], c.scene);
        const nlohmann::json* data = FindObject(dump, "/DataManager");
        ASSERT_NE(data, nullptr);
        EXPECT_EQ((*data)["state"]["playingChapter"], c.chapter);
        EXPECT_EQ((*data)["state"]["playingStage"], c.stage);
    }
}

TEST_F(AppScriptTest, StageOutsideTheGameIsAUsageErrorAndAStageThatDoesNotLoadFails) {
    // The stage number alone is enough to refuse this one, hence the usage code; the missing file
    // further down shows only when the stage is loaded, hence the code of a failed run.
    EXPECT_EQ(Run({"--headless", "--stage", "1:11", "--frames", "1"}), CommandLine::kExitUsage);
    EXPECT_NE(err.str().find("--stage 1:11: chapter 1 has 10 stages"), std::string::npos)
        << err.str();

    // The game's resources without the text of chapter 1, stage 2.
    std::filesystem::path res = TestDir() / "mk-stage-res";
    // A recursive copy without an overwrite option reports an error on files that already exist,
    // so the target is cleared first.
    std::filesystem::remove_all(res);
    std::filesystem::copy(std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources", res,
                          std::filesystem::copy_options::recursive);
    // remove returns false when there was no such file. Stopping here keeps a renamed resource
    // from making the rest of the test meaningless.
    ASSERT_TRUE(std::filesystem::remove(res / "StageMode" / "1" / "Stage_2.json"));
    // Drops earlier records, so the error found below can only come from the run that follows.
    Log::ClearRecord();
    EXPECT_EQ(Run({"--headless", "--stage", "1:2", "--frames", "5", "--resources", res.string()}),
              CommandLine::kExitFailed);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "stage 1:2 does not load; no battle starts"));
    // The same copy still plays stage 1:1, so the failure before came from the one missing file
    // and not from the copied folder.
    EXPECT_EQ(Run({"--headless", "--stage", "1:1", "--frames", "2", "--resources", res.string()}),
              CommandLine::kExitOk)
        << err.str();
}

// A renderer that notes when it was asked for a picture and writes one, or writes nothing and
// says it did (as a writer on a full disk may).
class NotingScreenshotter : public Screenshotter {
public:
    // What one call saw: the frame count, and whether every component on an active object had
    // started.
    struct Shot {
        unsigned long long frame = 0;
        bool allStarted = false;
    };
    // The program owns the screenshotter through the provider's unique_ptr, so the notes go into a
    // vector of the test, which can still be read after the run. That vector has to outlive the
    // screenshotter.
    NotingScreenshotter(std::vector<Shot>& shots, bool writes) : shots(shots), writes(writes) {}

    bool Screenshot(Engine& engine, const std::filesystem::path& file) override {
        bool allStarted = true;
        // Components on inactive objects are let through, since a closed popup, for example, may
        // not have started.
        for (const Component* c : engine.Tree().AllComponents())
            allStarted = allStarted && (c->HasStarted() || !c->Owner().ActiveInHierarchy());
        shots.push_back({engine.GetTime().FrameCount(), allStarted});
        // Binary mode keeps the line ends in the signature as they are on every platform.
        if (writes)
            std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\n(picture)";
        return true;
    }

private:
    std::vector<Shot>& shots;
    bool writes;
};

TEST_F(AppScriptTest, AScreenshotBeforeTheFirstFrameWaitsForItsLayout) {
    std::vector<NotingScreenshotter::Shot> shots;
    providers.offscreen = [&] { return std::make_unique<NotingScreenshotter>(shots, true); };
    const std::string first = (TestDir() / "first.png").string();
    const std::string later = (TestDir() / "later.png").string();
    ASSERT_EQ(RunScript("shots.mkscript", "screenshot " + first + "\nframes 2\nscreenshot " +
                                              later + "\nexpect /UI/Counter text == Taps: 0\n"),
              CommandLine::kExitOk)
        << err.str();
    ASSERT_EQ(shots.size(), 2u);
    // The first screenshot is asked for at frame 0 and taken at frame 1. The script then runs 2
    // more frames, so the second one comes at 1 + 2 = 3 without a further wait.
    EXPECT_EQ(shots[0].frame, 1u) << "before the first frame nothing is laid out";
    EXPECT_TRUE(shots[0].allStarted);
    EXPECT_EQ(shots[1].frame, 3u) << "a scene that has started is shot at once";
}

TEST_F(AppScriptTest, AScreenshotThatDoesNotReachItsFileFailsTheRun) {
    std::vector<NotingScreenshotter::Shot> shots;
    // This writer reports success and leaves no file, so the run can fail only if the program
    // checks the file itself instead of trusting the returned value.
    providers.offscreen = [&] { return std::make_unique<NotingScreenshotter>(shots, false); };
    const std::string file = (TestDir() / "none.png").string();
    // A file left at this path would look like a written screenshot.
    std::filesystem::remove(file);
    EXPECT_EQ(RunScript("noshot.mkscript", "frames 1\nscreenshot " + file + "\ndump\n"),
              CommandLine::kExitFailed);
    EXPECT_NE(err.str().find("the screenshot could not be written to " + file), std::string::npos)
        << err.str();
    EXPECT_TRUE(out.str().empty()) << "nothing after the failed screenshot ran";
}

#ifdef MERGEKEEP_HAVE_SDL
// The real offscreen renderer, onto a device that takes no bytes.
TEST_F(AppScriptTest, AScreenshotOntoAFullDeviceFailsTheRun) {
    // The device is found on Linux and a few other systems; elsewhere there is nothing to test
    // against.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    providers.offscreen = [] { return MakeOffscreenScreenshotter(); };
    // Writing to this device fails for lack of space although its path exists, so finding the path
    // is not enough to tell that the picture was written.
    EXPECT_EQ(RunScript("full.mkscript", "frames 1\nscreenshot /dev/full\n"),
              CommandLine::kExitFailed);
    EXPECT_NE(err.str().find("the screenshot could not be written to /dev/full"), std::string::npos)
        << err.str();
}
#endif

TEST_F(AppScriptTest, AScriptOverSixteenMegabytesIsRefusedUnread) {
    const std::filesystem::path file = TestDir() / "huge.mkscript";
    std::ofstream(file) << "dump\n";
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(file, ScriptParser::kMaxScriptBytes + 1); // zeros after "dump"
    EXPECT_EQ(RunDemo({"--headless", "--script", file.string()}), CommandLine::kExitUsage);
    EXPECT_NE(err.str().find("the script " + file.string() + " is over 16 MB"), std::string::npos)
        << err.str();
    EXPECT_TRUE(out.str().empty());

    // At the limit it reads (and says what it found, in a line of a readable length).
    std::filesystem::resize_file(file, ScriptParser::kMaxScriptBytes);
    EXPECT_EQ(RunDemo({"--headless", "--script", file.string()}), CommandLine::kExitUsage);
    EXPECT_NE(err.str().find(":2: unknown command '\\x00\\x00"), std::string::npos)
        << err.str().substr(0, 200);
}

TEST_F(AppScriptTest, AFailedLineIsShownWithItsControlBytesEscaped) {
    // The expected text holds a control byte and the terminal sequence that clears the screen.
    // Printed raw, it could wipe the very message that explains the failure.
    EXPECT_EQ(RunScript("ctl.mkscript", "expect /UI/Counter text == Taps:\x01\x1b[2J\n"),
              CommandLine::kExitFailed);
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
    // The escapes are visible text here, a backslash followed by x and two capital hex digits,
    // while the printable characters after them stay as they are.
    EXPECT_NE(err.str().find("expect /UI/Counter text == Taps:\\x01\\x1B[2J: expected"),
              std::string::npos)
        << err.str();
}

} // namespace
} // namespace mk
