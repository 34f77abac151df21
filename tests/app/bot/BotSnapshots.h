#pragma once

// Small boards for the bots' strategy tests: slots in a row along x (the snapshot's order is
// the reader's, nearest the home first), cards by tower number and role.

#include "app/bot/BattleStrategy.h"
#include "app/bot/BoardSnapshot.h"

#include <cstddef>
#include <initializer_list>
#include <ostream>

namespace mk {

// How a failed check shows a move.
inline void PrintTo(const BattleMove& m, std::ostream* os) {
    static constexpr const char* kNames[] = {"none",       "place", "merge towers",
                                             "merge card", "store", "upgrade home"};
    *os << kNames[static_cast<int>(m.kind)] << " (card " << m.card << ", from " << m.from << ", to "
        << m.to << ")";
}

} // namespace mk

namespace mk::test {

struct SlotSpec {
    int roadCover = 0;
    int tower = -1; // -1 free
    TowerRole role = TowerRole::Attack;
    int level = 0;
    bool storage = false;
    bool home = false;
    float x = 0; // world units along the row
};

inline BoardSnapshot::Slot MakeSlot(const SlotSpec& s) {
    BoardSnapshot::Slot slot;
    slot.roadCover = s.roadCover;
    slot.towerNumber = s.tower;
    slot.hasTower = s.tower >= 0;
    slot.role = s.role;
    slot.mergeLevel = s.level;
    slot.storage = s.storage;
    slot.home = s.home;
    slot.at = {s.x, 0};
    return slot;
}

inline BoardSnapshot::Card MakeCard(int tower, TowerRole role = TowerRole::Attack,
                                    bool ready = true) {
    BoardSnapshot::Card card;
    card.tower = tower;
    card.cost = 3;
    card.ready = ready;
    card.role = role;
    return card;
}

inline BoardSnapshot Board(std::initializer_list<SlotSpec> slots,
                           std::initializer_list<BoardSnapshot::Card> cards) {
    BoardSnapshot board;
    for (const SlotSpec& s : slots)
        board.slots.push_back(MakeSlot(s));
    board.cards.assign(cards.begin(), cards.end());
    board.homeHealth = 30;
    board.homeMaxHealth = 30;
    return board;
}

inline BattleMove Place(size_t card, size_t slot) {
    return {BattleMove::Kind::Place, card, 0, slot};
}
inline BattleMove MergeTowers(size_t from, size_t to) {
    return {BattleMove::Kind::MergeTowers, 0, from, to};
}
inline BattleMove MergeCard(size_t card, size_t to) {
    return {BattleMove::Kind::MergeCard, card, 0, to};
}
inline BattleMove Store(size_t from, size_t to) {
    return {BattleMove::Kind::Store, 0, from, to};
}
inline BattleMove UpgradeHome() {
    return {BattleMove::Kind::UpgradeHome};
}
inline BattleMove Nothing() {
    return {};
}

} // namespace mk::test
