#pragma once

#include "app/bot/BoardSnapshot.h"

#include <cstddef>
#include <span>

namespace mk {

// One move of a bot in battle, by the places of its card and slots in the snapshot it was
// chosen from.
struct BattleMove {
    enum class Kind {
        None,        // nothing to do now (or saving up)
        Place,       // card onto the free slot `to`
        MergeTowers, // the tower on `from` onto the equal one on `to`
        MergeCard,   // card onto the equal tower on `to`
        Store,       // the tower on `from` into the free storage slot `to`
        UpgradeHome, // the home's upgrade button
    };
    Kind kind = Kind::None;
    size_t card = 0;
    size_t from = 0;
    size_t to = 0;

    friend bool operator==(const BattleMove&, const BattleMove&) = default;
};

// What a bot buys in the lobby, in the order it tries them.
enum class Purchase {
    HomeLevel,     // the home's next lobby level
    TowerUpgrades, // a tower whose pieces pay its next level
    Box,           // a random box
};

// How a bot plays: its move at each decision in battle, and the order it spends coins in
// the lobby.
class BattleStrategy {
public:
    virtual ~BattleStrategy() = default;
    virtual BattleMove Choose(const BoardSnapshot& board) const = 0;
    virtual std::span<const Purchase> ShopOrder() const = 0;
};

} // namespace mk
