// The naive bot only places: the first ready card onto the first free board slot.
#include "app/bot/NaiveBot.h"
#include "app/bot/BotSnapshots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mk::test {
namespace {

using R = TowerRole;

TEST(NaiveBotTest, PlacesTheFirstReadyCardOnTheFirstFreeBoardSlot) {
    const NaiveBot bot;
    // Slot 0 taken, slot 1 storage, slot 2 free: the card that is not ready is passed over.
    const BoardSnapshot board =
        Board({{.tower = 1}, {.storage = true}, {.roadCover = 0}, {.roadCover = 9}},
              {MakeCard(2, R::Attack, false), MakeCard(3, R::Support)});
    EXPECT_EQ(bot.Choose(board), Place(1, 2));
}

TEST(NaiveBotTest, WaitsWithoutAReadyCardOrAFreeBoardSlot) {
    const NaiveBot bot;
    EXPECT_EQ(bot.Choose(Board({{}}, {MakeCard(1, R::Attack, false)})), Nothing());
    // Only storage is free, and the board's equal towers would merge: it never merges.
    EXPECT_EQ(bot.Choose(Board({{.tower = 1}, {.tower = 1}, {.storage = true}}, {MakeCard(1)})),
              Nothing());
}

TEST(NaiveBotTest, BuysTheHomeLevelLast) {
    const auto order = NaiveBot().ShopOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), Purchase::HomeLevel);
    EXPECT_NE(std::find(order.begin(), order.end(), Purchase::Box), order.end());
}

} // namespace
} // namespace mk::test
