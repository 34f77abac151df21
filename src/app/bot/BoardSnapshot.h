#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace mk {

class GameObject;

// What a tower is for, as a bot plays it.
enum class TowerRole { Attack, Blocker, Support, Producer };

// The battle as a bot sees it at one decision: the hand, the board's slots and the home, read
// from the components that show them. The objects are for aiming the finger and are valid
// within the decision only; a strategy decides from the other fields (a test's snapshot has
// no objects at all).
struct BoardSnapshot {
    struct Card {
        GameObject* object = nullptr;
        int tower = -1;
        int cost = 0;
        // Its cost is covered and it takes touches.
        bool ready = false;
        TowerRole role = TowerRole::Attack;
    };
    struct Slot {
        GameObject* object = nullptr;
        bool storage = false;
        GameObject* tower = nullptr;
        // A tower a bot can move or merge stands here (`tower` in a read snapshot).
        bool hasTower = false;
        // -1 when the slot is free, -2 when it holds something a bot cannot move.
        int towerNumber = -1;
        int mergeLevel = 0;
        bool home = false;
        Vector2 at;
        // Road cells within an attack tower's reach of the slot, each counted once for every
        // spawn point whose enemies walk over it: how many enemy steps a tower there sees.
        int roadCover = 0;
        TowerRole role = TowerRole::Attack; // of its tower

        bool Free() const { return !storage && towerNumber == -1; }
    };

    std::vector<Card> cards;
    // Nearest the home first: every enemy walks there, so towers there see them all.
    std::vector<Slot> slots;
    double homeHealth = 0;
    double homeMaxHealth = 0;
    // The battle's base level (from 0): the home's level, at which cards merge.
    int homeLevel = 0;
    // The home's upgrade button is on, enabled and its shown price is covered.
    bool homeUpgradeReady = false;
};

} // namespace mk
