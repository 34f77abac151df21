#pragma once

#include "app/bot/BattleStrategy.h"

namespace mk {

// A player who only places: the first ready card onto the free slot nearest the home. In the
// lobby it buys boxes and tower levels before the home.
class NaiveBot final : public BattleStrategy {
public:
    BattleMove Choose(const BoardSnapshot& board) const override;
    std::span<const Purchase> ShopOrder() const override;
};

} // namespace mk
