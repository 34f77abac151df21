#include "app/bot/GoodBot.h"

#include <algorithm>
#include <vector>

namespace mk {

namespace {

using Slot = BoardSnapshot::Slot;
using Card = BoardSnapshot::Card;
using Kind = BattleMove::Kind;

bool AttackTower(const Slot& s) {
    return s.hasTower && !s.storage && s.role == TowerRole::Attack;
}

// Attack towers on the board within `reach` of `at` (strictly within, or up to it).
int AttackersNear(const BoardSnapshot& board, const Slot& at, float reach, bool inclusive) {
    int n = 0;
    for (const Slot& other : board.slots) {
        const float d = Distance(other.at, at.at);
        if (AttackTower(other) && (inclusive ? d <= reach : d < reach))
            ++n;
    }
    return n;
}

// Whether `s` is a better free slot than `best` for a tower of `role`.
bool BetterFor(const BoardSnapshot& board, TowerRole role, const Slot& s, const Slot& best) {
    switch (role) {
    case TowerRole::Support: {
        const int a = AttackersNear(board, s, GoodBot::kSupportReach, false);
        const int b = AttackersNear(board, best, GoodBot::kSupportReach, false);
        return a > b || (a == b && s.roadCover > best.roadCover);
    }
    case TowerRole::Blocker: {
        // Enemies stop at a blocker: best where most attack towers reach it.
        const int a = AttackersNear(board, s, GoodBot::kAttackReach, true);
        const int b = AttackersNear(board, best, GoodBot::kAttackReach, true);
        return s.roadCover > 0 &&
               (best.roadCover == 0 || a > b || (a == b && s.roadCover > best.roadCover));
    }
    case TowerRole::Producer:
        // Needs no road: the slot the towers need least.
        return s.roadCover < best.roadCover;
    default:
        return s.roadCover > best.roadCover;
    }
}

} // namespace

BattleMove GoodBot::Choose(const BoardSnapshot& board) const {
    const BattleMove upgrade =
        board.homeUpgradeReady ? BattleMove{Kind::UpgradeHome} : BattleMove{};
    // A hurt home is healed by its upgrade (+50 health): worth more than any tower then.
    if (board.homeMaxHealth > 0 && board.homeHealth < board.homeMaxHealth * 0.5 &&
        board.homeUpgradeReady)
        return upgrade;
    const auto attackers = std::count_if(board.slots.begin(), board.slots.end(), AttackTower);
    // Enough attack towers stand for the home's next level: the bot saves for it. A level
    // brings more elixir every second and raises every tower placed after it, so it pays
    // back over the rest of the battle; four more towers come first each time.
    if (board.homeLevel < kTopHomeLevel && attackers >= kTowersPerHomeLevel * (board.homeLevel + 1))
        return upgrade;
    if (BattleMove place = Place(board); place.kind != Kind::None)
        return place;
    if (std::any_of(board.slots.begin(), board.slots.end(), [](const Slot& s) { return s.Free(); }))
        return {};
    for (BattleMove move : {MergeTowers(board), MergeCard(board), upgrade})
        if (move.kind != Kind::None)
            return move;
    const bool attackReady = std::any_of(board.cards.begin(), board.cards.end(), [](const Card& c) {
        return c.ready && c.role == TowerRole::Attack;
    });
    return attackReady ? MakeRoom(board) : BattleMove{};
}

BattleMove GoodBot::Place(const BoardSnapshot& board) {
    // Attack cards first: they are what stops the waves.
    std::vector<size_t> order;
    for (size_t i = 0; i < board.cards.size(); ++i)
        if (board.cards[i].ready)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return (board.cards[a].role == TowerRole::Attack) >
               (board.cards[b].role == TowerRole::Attack);
    });
    for (size_t card : order) {
        const TowerRole role = board.cards[card].role;
        const Slot* best = nullptr;
        for (const Slot& s : board.slots)
            if (s.Free() && (best == nullptr || BetterFor(board, role, s, *best)))
                best = &s;
        if (best == nullptr)
            return {};
        // A support tower beside no attack tower buffs nothing: wait for one, unless the hand
        // holds nothing else to play.
        if (role == TowerRole::Support && AttackersNear(board, *best, kSupportReach, false) == 0 &&
            order.size() > 1)
            continue;
        return {Kind::Place, card, 0, static_cast<size_t>(best - board.slots.data())};
    }
    return {};
}

BattleMove GoodBot::MergeTowers(const BoardSnapshot& board) {
    // Two equal towers of one level become one a level up and free a slot: the one on the
    // weaker slot (or in storage) moves onto the one on the better slot. Lowest levels first.
    const std::vector<Slot>& slots = board.slots;
    BattleMove best;
    const Slot* bestTo = nullptr;
    for (size_t t = 0; t < slots.size(); ++t) {
        const Slot& to = slots[t];
        if (!to.hasTower || to.storage || to.home || to.mergeLevel >= kTopMerge)
            continue;
        for (size_t f = 0; f < slots.size(); ++f) {
            const Slot& from = slots[f];
            if (f == t || !from.hasTower || from.towerNumber != to.towerNumber ||
                from.mergeLevel != to.mergeLevel)
                continue;
            // Of two board towers the one on the better slot stays (the first on a tie).
            if (!from.storage && from.roadCover > to.roadCover)
                continue;
            if (!from.storage && from.roadCover == to.roadCover && f < t)
                continue;
            if (bestTo == nullptr || to.mergeLevel < bestTo->mergeLevel) {
                best = {Kind::MergeTowers, 0, f, t};
                bestTo = &to;
            }
        }
    }
    return best;
}

BattleMove GoodBot::MergeCard(const BoardSnapshot& board) {
    // No room left: a card raises an equal tower at the base level, the best-placed first.
    BattleMove best;
    const Slot* bestTo = nullptr;
    for (size_t c = 0; c < board.cards.size(); ++c) {
        const Card& card = board.cards[c];
        if (!card.ready)
            continue;
        for (size_t t = 0; t < board.slots.size(); ++t) {
            const Slot& s = board.slots[t];
            if (s.hasTower && !s.storage && s.towerNumber == card.tower &&
                s.mergeLevel == board.homeLevel &&
                (bestTo == nullptr || s.roadCover > bestTo->roadCover)) {
                bestTo = &s;
                best = {Kind::MergeCard, c, 0, t};
            }
        }
    }
    return best;
}

BattleMove GoodBot::MakeRoom(const BoardSnapshot& board) {
    // The board is full: a blocker, else a base-level tower on the weakest slot, goes into
    // storage to make way for the card in hand. Storage towers still merge later.
    const std::vector<Slot>& slots = board.slots;
    auto storage = std::find_if(slots.begin(), slots.end(),
                                [](const Slot& s) { return s.storage && s.towerNumber == -1; });
    if (storage == slots.end())
        return {};
    auto worse = [](const Slot& a, const Slot& b) {
        const bool blockA = a.role == TowerRole::Blocker;
        const bool blockB = b.role == TowerRole::Blocker;
        if (blockA != blockB)
            return blockA;
        return a.roadCover < b.roadCover;
    };
    const Slot* moved = nullptr;
    for (const Slot& s : slots)
        if (!s.storage && s.hasTower && s.mergeLevel == 0 && (!moved || worse(s, *moved)))
            moved = &s;
    if (!moved)
        return {};
    return {Kind::Store, 0, static_cast<size_t>(moved - slots.data()),
            static_cast<size_t>(storage - slots.begin())};
}

std::span<const Purchase> GoodBot::ShopOrder() const {
    // A home level is worth more in every battle than a box.
    static constexpr Purchase kOrder[] = {Purchase::HomeLevel, Purchase::TowerUpgrades,
                                          Purchase::Box};
    return kOrder;
}

} // namespace mk
