#pragma once

#include "platform/core/Component.h"

namespace mk {

// Puts the player's store at lobby levels before the first battle, for balance runs of a
// player further on than a fresh one: the home's level, and every tower the player has raised
// to `tower` the way the lobby raises it (a piece at a time, then the upgrade those pieces
// pay). Runs once, after the data object's start-up has read the store and before a quick
// start loads its battle.
class PlayerLevels : public Component {
public:
    // After the data object (0), before the quick start (1000).
    static constexpr int kStartOrder = 500;

    PlayerLevels(int home, int tower) : home(home), tower(tower) {}

    int StartOrder() const override { return kStartOrder; }
    void OnStart() override;

private:
    int home;
    int tower;
};

} // namespace mk
