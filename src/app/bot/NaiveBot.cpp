/*
 * Plays by first match: the first ready card goes to the first free slot, in the order the
 * snapshot lists them, and the lobby gets a fixed shopping order.
 */
#include "app/bot/NaiveBot.h"

#include <algorithm>

namespace mk {

BattleMove NaiveBot::Choose(const BoardSnapshot& board) const {
    auto card = std::find_if(board.cards.begin(), board.cards.end(),
                             [](const BoardSnapshot::Card& c) { return c.ready; });
    // With no ready card, or no free slot below, the answer is a default BattleMove.
    if (card == board.cards.end())
        return {};
    auto slot = std::find_if(board.slots.begin(), board.slots.end(),
                             [](const BoardSnapshot::Slot& s) { return s.Free(); });
    if (slot == board.slots.end())
        return {};
    return {BattleMove::Kind::Place, static_cast<size_t>(card - board.cards.begin()), 0,
            static_cast<size_t>(slot - board.slots.begin())};
}

std::span<const Purchase> NaiveBot::ShopOrder() const {
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr Purchase kOrder[] = {Purchase::TowerUpgrades, Purchase::Box,
                                          Purchase::HomeLevel};
    return kOrder;
}

} // namespace mk
