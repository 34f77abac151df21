// What the good bot must do on small boards: where each kind of tower goes, when it saves for
// the home, and how it makes room once the board is full.
#include "app/bot/GoodBot.h"
#include "app/bot/BotSnapshots.h"

#include <gtest/gtest.h>

#include <string>

namespace mk::test {
namespace {

using R = TowerRole;

// The numbers in an expected move are positions in the board's card and slot lists, counted from
// 0, and not tower numbers.
struct Case {
    std::string what;
    BoardSnapshot board;
    BattleMove expected;
};

// One bot serves all the cases, so a choice must depend on the board alone. A wrong move is
// reported with the case's description and the remaining cases still run.
void ExpectMoves(const std::vector<Case>& cases) {
    const GoodBot bot;
    for (const Case& c : cases)
        EXPECT_EQ(bot.Choose(c.board), c.expected) << c.what;
}

// A slot without a role counts as Attack, so a bare tower number means an attack tower. In the
// support case the slot at 100 wins with road cover 1 over the one at 900 with cover 9, because
// only the first is near the attack tower. In the blocker case the slot at 100 has no road and the
// one at 900 is far off, which leaves slot 2 at 300.
TEST(GoodBotTest, PutsEachKindOfTowerWhereItServes) {
    // An attack tower stands at x 0; the free slots lie at 100, 300 and 900 along the row.
    ExpectMoves({
        {"an attack tower sees most of the road",
         Board({{.roadCover = 2}, {.roadCover = 8}, {.roadCover = 5}}, {MakeCard(1)}), Place(0, 1)},
        {"attack cards go before the hand's first support card",
         Board({{.roadCover = 1}, {.roadCover = 4}}, {MakeCard(8, R::Support), MakeCard(1)}),
         Place(1, 1)},
        {"a support tower beside an attack tower, not on the best road",
         Board({{.roadCover = 3, .tower = 1, .x = 0},
                {.roadCover = 1, .x = 100},
                {.roadCover = 9, .x = 900}},
               {MakeCard(8, R::Support)}),
         Place(0, 1)},
        {"a blocker on the road where most attack towers reach",
         Board({{.roadCover = 3, .tower = 1, .x = 0},
                {.roadCover = 0, .x = 100},
                {.roadCover = 2, .x = 300},
                {.roadCover = 9, .x = 900}},
               {MakeCard(4, R::Blocker)}),
         Place(0, 2)},
        {"a producer on the slot the road needs least",
         Board({{.roadCover = 5}, {.roadCover = 0}, {.roadCover = 7}}, {MakeCard(10, R::Producer)}),
         Place(0, 1)},
        {"a support card with no attack tower near waits while another card is ready",
         Board({{.roadCover = 3, .tower = 4, .role = R::Blocker, .x = 0}, {.x = 100}},
               {MakeCard(8, R::Support), MakeCard(9, R::Support)}),
         Nothing()},
        {"a lone support card is played all the same",
         Board({{.roadCover = 3, .x = 0}}, {MakeCard(8, R::Support)}), Place(0, 0)},
        {"no free slot and nothing to merge: storage is no place for a card",
         Board({{.tower = 1}, {.tower = 2, .level = 1}, {.storage = true}},
               {MakeCard(3, R::Support)}),
         Nothing()},
    });
}

// The number of attack towers wanted grows with the home's level: four at level 0, eight at level
// 1. Below that the card is placed even when the upgrade is paid for; once it is reached, the bot
// holds the card back until the upgrade can be bought.
TEST(GoodBotTest, SavesForTheHomeOnceEnoughAttackTowersStand) {
    auto board = [](int attackers, int level, bool ready) {
        // Board sets the home to full health, 30 of 30, so in the table below the upgrade can only
        // come from the count of towers.
        BoardSnapshot b = Board({}, {MakeCard(1)});
        for (int i = 0; i < attackers; ++i)
            b.slots.push_back(MakeSlot({.roadCover = 1, .tower = 2}));
        // The free slot goes in last, so its index equals the number of attackers: with three
        // towers the card goes to slot 3, with twenty to slot 20.
        b.slots.push_back(MakeSlot({.roadCover = 5}));
        b.homeLevel = level;
        b.homeUpgradeReady = ready;
        return b;
    };
    const size_t free4 = 4;
    ExpectMoves({
        {"three attack towers: the card is placed", board(3, 0, true), Place(0, 3)},
        {"four: the upgrade is bought", board(4, 0, true), UpgradeHome()},
        {"four, the upgrade not yet paid: it saves instead of placing", board(4, 0, false),
         Nothing()},
        {"level 1 wants eight", board(4, 1, true), Place(0, free4)},
        {"the top level is not raised further", board(20, GoodBot::kTopHomeLevel, true),
         Place(0, 20)},
    });
    // With no attack tower standing, the count rule cannot ask for the upgrade, so health alone
    // decides: 10 of 30 is below half.
    BoardSnapshot hurt = board(0, 0, true);
    hurt.homeHealth = 10;
    EXPECT_EQ(GoodBot().Choose(hurt), UpgradeHome()) << "a home below half health is healed first";
    hurt.homeUpgradeReady = false;
    EXPECT_EQ(GoodBot().Choose(hurt), Place(0, 0)) << "and played on when the upgrade is not paid";
}

// A merge needs the same tower number and the same level. In the lowest-level case both pairs
// could merge, and the level 0 pair goes before the level 2 pair although its slots see more road.
// In the card case slot 1 has the best cover, 7, but its tower is at level 1, so card 1 goes to
// slot 2 with cover 3, ahead of card 0 on slot 0 with cover 1. In the last storage case slot 2 has
// the weakest cover but is at level 1, so slot 1 is emptied.
TEST(GoodBotTest, MakesRoomOnAFullBoard) {
    // Fewer than four attack towers in each, so the bot does not save for the home instead.
    ExpectMoves({
        {"two equal towers: the weaker slot's goes onto the better slot's",
         Board({{.roadCover = 2, .tower = 1}, {.roadCover = 6, .tower = 1}, {.tower = 3}},
               {MakeCard(5)}),
         MergeTowers(0, 1)},
        {"a storage tower merges onto the board",
         Board({{.roadCover = 1, .tower = 1}, {.tower = 1, .storage = true}}, {}),
         MergeTowers(1, 0)},
        {"the lowest levels merge first",
         Board({{.roadCover = 1, .tower = 1, .level = 2},
                {.roadCover = 2, .tower = 1, .level = 2},
                {.roadCover = 3, .tower = 2, .role = R::Support},
                {.roadCover = 4, .tower = 2, .role = R::Support}},
               {}),
         MergeTowers(2, 3)},
        {"nothing merges onto the home nor past the top level",
         Board({{.roadCover = 9, .tower = 1, .home = true},
                {.roadCover = 1, .tower = 1},
                {.roadCover = 9, .tower = 2, .level = GoodBot::kTopMerge},
                {.roadCover = 1, .tower = 2, .level = GoodBot::kTopMerge}},
               {}),
         Nothing()},
        {"a card raises the best-placed equal tower at the base level",
         Board({{.roadCover = 1, .tower = 2},
                {.roadCover = 7, .tower = 1, .level = 1},
                {.roadCover = 3, .tower = 1},
                {.roadCover = 5, .tower = 3, .role = R::Support}},
               {MakeCard(2), MakeCard(1)}),
         MergeCard(1, 2)},
        {"an attack card and nothing to merge: a blocker goes into storage",
         Board({{.roadCover = 1, .tower = 1},
                {.roadCover = 8, .tower = 4, .role = R::Blocker},
                {.storage = true}},
               {MakeCard(2)}),
         Store(1, 2)},
        {"without a blocker the base-level tower on the weakest slot goes",
         Board({{.roadCover = 5, .tower = 1},
                {.roadCover = 2, .tower = 2},
                {.roadCover = 1, .tower = 3, .level = 1},
                {.storage = true}},
               {MakeCard(5)}),
         Store(1, 3)},
        {"no room is made for a support card",
         Board({{.roadCover = 1, .tower = 1}, {.tower = 2}, {.storage = true}},
               {MakeCard(8, R::Support)}),
         Nothing()},
    });
}

TEST(GoodBotTest, BuysTheHomeLevelFirst) {
    const auto order = GoodBot().ShopOrder();
    // An empty order ends the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), Purchase::HomeLevel);
}

} // namespace
} // namespace mk::test
