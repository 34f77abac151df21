#pragma once

#include "app/bot/BattleStrategy.h"

namespace mk {

// A player who plays the board: attack towers where they see most of the enemies' way,
// blockers where most attack towers reach, support towers beside attack towers, producers
// where the road is farthest; it saves for the home's next level once enough attack towers
// stand, heals a hurt home by its upgrade, and once the board is full merges equal towers,
// merges a card into its tower, or moves a tower into storage to make room. In the lobby it
// raises the home before anything else.
class GoodBot final : public BattleStrategy {
public:
    // World units: about the reach of the first attack towers (two and a half cells).
    static constexpr float kAttackReach = 350;
    // World units: a support tower's reach, the eight cells around it.
    static constexpr float kSupportReach = 200;
    // Attack towers on the board for each level of the home the bot buys.
    static constexpr int kTowersPerHomeLevel = 4;
    // The home's last in-battle level (from 0).
    static constexpr int kTopHomeLevel = 4;
    // The highest level a tower can merge from.
    static constexpr int kTopMerge = 8;

    BattleMove Choose(const BoardSnapshot& board) const override;
    std::span<const Purchase> ShopOrder() const override;

private:
    static BattleMove Place(const BoardSnapshot& board);
    static BattleMove MergeTowers(const BoardSnapshot& board);
    // A card merges only into a tower at the battle's base level.
    static BattleMove MergeCard(const BoardSnapshot& board);
    static BattleMove MakeRoom(const BoardSnapshot& board);
};

} // namespace mk
