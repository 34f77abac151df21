// A deck chosen on the command line for a balance run: eight different tower numbers read from
// the option, a number past the tower table refused with a usage exit, and the deck put into the
// player's current deck and stored as the lobby's deck page stores a change.
#include "app/bot/PlayerDeck.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"

#include "lobby/LobbyTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace mk::test {
namespace {

// Runs only the command line's own parsing, with no app started, so a refusal seen through it does
// not depend on the tower table.
CommandLine::Result ParseArgs(std::vector<std::string_view> args) {
    return CommandLine::Parse(args);
}

TEST(PlayerDeckOption, ReadsEightDifferentTowerNumbers) {
    CommandLine::Result r = ParseArgs({"--deck", "10,1,2,3,4,5,6,7", "--seed", "2"});
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.error;
    ASSERT_TRUE(r.options.deck.has_value());
    // The order typed is kept, so 10 comes first and the list is not sorted.
    EXPECT_EQ(*r.options.deck, (PlayerDeck::Towers{10, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(ParseArgs({"--seed", "2"}).options.deck.has_value())
        << "without the option the player's own deck is played";

    // Covers seven and nine numbers, a repeated 6, a negative number, a letter, a gap between
    // commas, a trailing comma and a leading space. All give the same message.
    for (std::string_view bad :
         {"0,1,2,3,4,5,6", "0,1,2,3,4,5,6,7,8", "0,1,2,3,4,5,6,6", "0,1,2,3,4,5,6,-1",
          "0,1,2,3,4,5,6,x", "0,1,2,3,4,5,,7", "0,1,2,3,4,5,6,7,", " 0,1,2,3,4,5,6,7", ""}) {
        CommandLine::Result refused = ParseArgs({"--deck", bad});
        EXPECT_EQ(refused.outcome, CommandLine::Outcome::Error) << "'" << bad << "'";
        EXPECT_NE(refused.error.find("--deck needs eight different tower numbers"),
                  std::string::npos)
            << refused.error;
    }
    // The next argument is not swallowed as the deck's value: --seed is recognised as an option
    // and the error says so.
    CommandLine::Result missing = ParseArgs({"--deck", "--seed", "2"});
    EXPECT_EQ(missing.outcome, CommandLine::Outcome::Error);
    EXPECT_NE(missing.error.find("is an option"), std::string::npos) << missing.error;
}

// The same deck passes with 12 towers and fails with 11, because numbers start at 0 and the
// highest allowed is the table's size less one.
TEST(PlayerDeckOption, ATowerPastTheTableIsABadArgument) {
    const PlayerDeck::Towers lastRow{0, 1, 2, 3, 4, 5, 6, 11};
    EXPECT_FALSE(PlayerDeck::Problem(12, lastRow).has_value());
    const std::optional<std::string> past = PlayerDeck::Problem(11, lastRow);
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(*past, "--deck: there is no tower 11 (the tower table has 11, numbered from 0)");

    // The process's number keeps a parallel run of the suite (another build's) apart.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("mk-player-deck-" + std::to_string(::getpid()));
    const std::string data = (dir / "data").string();
    Log::SetConsole(false);
    std::ostringstream out;
    std::ostringstream err;
    App::Providers providers;
    // The deck has the right form, eight different numbers, so what refuses it is the size of the
    // table: 40 lies past its end.
    const std::vector<std::string_view> args = {
        "--headless", "--frames", "3", "--data-dir", data, "--deck", "0,1,2,3,4,5,6,40"};
    const int code = App::Main(args, "mergekeep", providers, out, err);
    // Console logging is switched for the whole process, so it goes back on before the checks,
    // whatever the run returned.
    Log::SetConsole(true);
    // With an error code passed in, a failed removal does not throw and cannot fail the test.
    std::error_code removeError;
    std::filesystem::remove_all(dir, removeError);
    EXPECT_EQ(code, CommandLine::kExitUsage);
    EXPECT_NE(err.str().find("--deck: there is no tower 40 (the tower table has"),
              std::string::npos)
        << err.str();
}

class PlayerDeckTest : public LobbyTest {};

TEST_F(PlayerDeckTest, PutsTheTowersIntoTheCurrentDeckAndStoresIt) {
    // Eight different numbers out of order, so a mixed-up slot or a sorted deck would show.
    const PlayerDeck::Towers towers{11, 0, 9, 3, 4, 10, 6, 8};
    engine.CreateObject("PlayerDeck")->AddComponent<PlayerDeck>(towers);
    // The component is given these frames to do its work before the deck is read.
    Frames(2);
    for (int slot = 0; slot < DataManager::kDeckSlots; ++slot)
        EXPECT_EQ(Data().ReturnDeckTowerNum(slot), towers[static_cast<size_t>(slot)]) << slot;
    // The key is built from the current deck's number, so memory and store are compared for the
    // same deck.
    const std::optional<std::vector<int>> stored =
        Data().Prefs().GetIntArray(DataManager::DeckKey(Data().DeckNum()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, std::vector<int>(towers.begin(), towers.end()));
}

} // namespace
} // namespace mk::test
