// The program and the player's store: one copy per data folder, a data folder that cannot be
// made, output files that would replace the store, and a run stopped by a signal.
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/StopSignal.h"
#include "platform/core/Log.h"
#include "platform/store/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace mk {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder named after it and runs the whole program inside the test
// process, with its output caught in strings. The providers stay empty, so no window is on offer
// and the tests pass --headless.
class AppStoreTest : public ::testing::Test {
protected:
    AppStoreTest() {
        Log::SetConsole(false);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process's number keeps a parallel run of the suite (another build's) apart.
        dir = fs::path(::testing::TempDir()) / ("mk-app-store-" + std::to_string(::getpid())) /
              info->name();
        // A folder left by an earlier process with the same number would otherwise bring its old
        // store into this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~AppStoreTest() override {
        std::error_code error;
        // This takes away the folder of the whole process, not just this test's, which works
        // because the tests of one process run one after another. The error_code overload matters
        // here: an exception leaving a destructor would end the process.
        fs::remove_all(dir.parent_path(), error);
        Log::SetConsole(true);
    }

    // Both streams are emptied first, so out and err hold the text of the latest run only. The
    // arguments are views, so a string built for one has to live until the call returns.
    int Run(std::vector<std::string_view> args) {
        out.str({});
        err.str({});
        return App::Main(args, "mergekeep", providers, out, err);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    App::Providers providers;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AppStoreTest, SecondCopyOnAFolderExitsWithItsOwnCode) {
    const std::string data = (dir / "data").string();
    // Stays open to the end of the test, which makes the program's run below the second copy on
    // the folder.
    SqlitePrefsStore first(data);
    ASSERT_TRUE(first.IsOpen()) << first.Problem();
    first.SetFloat("Coin", 400);
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", data}), CommandLine::kExitInUse);
    EXPECT_NE(err.str().find("already open on the data folder"), std::string::npos) << err.str();
    EXPECT_EQ(first.GetFloat("Coin"), 400.0f);
}

TEST_F(AppStoreTest, DataFolderThatCannotBeMadeIsABadArgument) {
    // A plain file stands where the parent folder would have to be, so making the folder fails
    // even for a user whom permissions would not stop.
    std::ofstream(dir / "file") << "x";
    const std::string data = (dir / "file" / "data").string();
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", data}), CommandLine::kExitUsage);
    EXPECT_NE(err.str().find("--data-dir " + data), std::string::npos) << err.str();
}

TEST_F(AppStoreTest, RecordAndDumpNeverReplaceTheStore) {
    const std::string data = (dir / "data").string();
    const std::string store = (dir / "data" / "prefs.sqlite").string();
    for (const char* option : {"--record", "--final-dump"}) {
        EXPECT_EQ(Run({"--headless", "--frames", "3", "--data-dir", data, option, store}),
                  CommandLine::kExitFailed)
            << option;
        EXPECT_NE(err.str().find("is not overwritten"), std::string::npos) << err.str();
        // Closed again at the end of each pass; held any longer, it would make the next option's
        // run a second copy on the folder.
        SqlitePrefsStore reopened(data);
        EXPECT_EQ(reopened.GetState(), SqlitePrefsStore::State::Open) << reopened.Problem();
        // A store that opens could still be a new, empty one, so a key is looked for as well.
        EXPECT_TRUE(reopened.HasKey("TowerLevelList")) << option << " replaced the store";
    }
}

// A terminated headless run ends after its frame and still writes its record and dump.
TEST_F(AppStoreTest, SignalEndsAHeadlessRunWithItsRecordAndDump) {
    StopSignal::Reset();
    StopSignal::Install(); // before the run's own, so that an early signal is not fatal
    const std::string record = (dir / "run.replay").string();
    const std::string dump = (dir / "end.json").string();
    // The signal goes to the whole process, as a terminal or a service manager would send it,
    // while the main thread is inside Run.
    std::thread terminate([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(::getpid(), SIGTERM);
    });
    // Far more frames than can pass in 300 ms, so the signal ends the run and not the count.
    const int code = Run({"--headless", "--frames", "100000000", "--seed", "3", "--data-dir",
                          (dir / "data").string(), "--record", record, "--final-dump", dump});
    terminate.join();
    StopSignal::Reset();
    // The shell's convention for a program ended by a signal: with SIGTERM as 15 this is 143.
    EXPECT_EQ(code, 128 + SIGTERM) << err.str();
    EXPECT_NE(Read(record).find("seed 3"), std::string::npos) << Read(record).substr(0, 200);
    EXPECT_NE(Read(dump).find("\"objects\""), std::string::npos);
}

} // namespace
} // namespace mk
