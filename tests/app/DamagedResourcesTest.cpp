// The program over resources a modder or a damaged copy may leave: start-up stops naming the
// fault, and what the run writes at its end still reads.
#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mk {
namespace {

namespace fs = std::filesystem;

// A board row with a letter of two bytes (or one stray byte) stops start-up with an error
// quoting it whole (or escaped); the final scene dump, which shows that error, is still
// written as valid JSON (a half letter in the error once aborted the dump, exit 134).
TEST(DamagedResourcesTest, ABoardWithAForeignLetterStopsStartUpAndTheDumpStillReads) {
    Log::SetConsole(false);
    // A folder of this process's own: two suites at once must not share its store, whose
    // folder takes one writer only.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("mk-damaged-board-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(MERGEKEEP_SOURCE_DIR) / "resources", dir / "resources",
             fs::copy_options::recursive);
    struct Case {
        std::string row; // in place of "#ooo.oo#", the first row under the spawn
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"#o\xC3\xA9o.o#", "unknown cell '\xC3\xA9'"},
        {"#o\xC3oo.o#", "unknown cell '\\xC3'"},
    };
    const fs::path board = dir / "resources/boards/Chapter_1.txt";
    std::ostringstream original;
    original << std::ifstream(board, std::ios::binary).rdbuf();
    for (const Case& c : cases) {
        std::string text = original.str();
        text.replace(text.find("#ooo.oo#"), 8, c.row);
        std::ofstream(board, std::ios::binary | std::ios::trunc) << text;
        const std::string dump = (dir / "end.json").string();
        const std::string resources = (dir / "resources").string();
        const std::string data = (dir / "data").string();
        const std::vector<std::string_view> args = {
            "--headless", "--stage",    "1:1", "--frames",     "5", "--resources",
            resources,    "--data-dir", data,  "--final-dump", dump};
        std::ostringstream out;
        std::ostringstream err;
        Log::ClearRecord();
        EXPECT_EQ(App::Main(args, "mergekeep", App::Providers{}, out, err),
                  CommandLine::kExitFailed)
            << err.str();
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.quoted)) << c.quoted;
        std::ifstream written(dump);
        ASSERT_TRUE(written) << "no dump";
        const nlohmann::json parsed = nlohmann::json::parse(written, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "the dump does not read as JSON";
        const std::string inJson = nlohmann::json(c.quoted).dump(); // with its quotes
        EXPECT_NE(parsed.dump().find(inJson.substr(1, inJson.size() - 2)), std::string::npos)
            << "the dump hides the fault";
    }
    fs::remove_all(dir);
    Log::SetConsole(true);
}

} // namespace
} // namespace mk
