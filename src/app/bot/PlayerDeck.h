#pragma once

#include "platform/core/Component.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace mk {

// Puts eight chosen towers into the player's current deck before the first battle, for
// balance runs of other decks: slot k gets tower k of the list, stored under the deck's key
// as the lobby's deck page stores a change. Runs once, after the data object's start-up has
// read the store and before a quick start loads its battle.
class PlayerDeck : public Component {
public:
    using Towers = std::array<int, 8>;

    // After the data object (0), before the quick start (1000).
    static constexpr int kStartOrder = 500;

    explicit PlayerDeck(const Towers& towers) : towers(towers) {}

    // Why `towers` cannot be a deck of a tower table of `towerCount` rows (a number past its
    // last row), or nothing when it can.
    static std::optional<std::string> Problem(size_t towerCount, const Towers& towers);

    int StartOrder() const override { return kStartOrder; }
    void OnStart() override;

private:
    Towers towers;
};

} // namespace mk
