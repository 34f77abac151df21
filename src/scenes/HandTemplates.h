#pragma once

#include "platform/core/Math.h"

#include <array>

namespace mk {

class BaseSlot;
class GameObject;
class Label;
class TowerManager;

// What the in-game scene calls to give its placed objects the behaviour of the board's slots,
// the home, the hand of cards and the home upgrade button. The scene places the objects (and
// chooses their layers); these functions add what goes on and under them. Raw pointers
// returned belong to the scene and are valid while it lives.

// Which kind of slot a scene-placed slot object becomes.
enum class SlotKind {
    Board,   // tag "IngameSlot": takes towers from cards and moved towers; towers on it act
    Storage, // tag "InvenSlot": takes moved towers only; towers on it rest
};

// Gives a slot object placed by the scene (at its cell's centre, on the board's layer) its slot
// behaviour: the tag, a sprite and a box collider of one cell, a drop container, and BaseSlot
// (board) or InvenSlot (storage, `isInven` set).
BaseSlot* AttachSlot(GameObject& slot, SlotKind kind);

// The home upgrade button and its two price labels, as BuildHomeUpgradeButton made them.
struct HomeUpgradeButton {
    // Shown only while the upgrade is possible and affordable; a tap upgrades the home.
    GameObject* button = nullptr;
    // Entry 0 is the price on the button; entry 1 the price on the grey plate under it, seen
    // while the button is hidden, so the player knows what the next upgrade will cost ("MAX"
    // at the end).
    std::array<Label*, 2> costText{};
};

// The upgrade button's size in interface units; the grey plate under it is as large.
inline constexpr Vector2 kUpgradeButtonSize{300, 112};

// Builds the home upgrade button centred at `at` under `parent` (an interface object), with
// its two price labels. Taps go to TowerManager::BaseTowerLevelUp.
HomeUpgradeButton BuildHomeUpgradeButton(GameObject& parent, Vector2 at);

// Makes a slot object placed by the scene a home candidate: a board slot (as AttachSlot with
// SlotKind::Board) whose `home_` child holds a home tower, inactive until the battle
// controller makes this candidate the home. The home tower shows its upgrade price on
// `upgrade`'s labels and shows or hides its button.
BaseSlot* AttachHomeCandidate(GameObject& slot, const HomeUpgradeButton& upgrade);

// Cards in the hand, besides the preview of the next card.
inline constexpr int kHandCards = 4;
// The strip the hand takes, centred on its parent, in interface units.
inline constexpr Vector2 kHandSize{1100, 300};

// Builds the hand on `parent` (an interface object at the centre of the strip along the bottom
// of the screen): the TowerManager on `parent`, the preview card (entry 0, at the left) and
// kHandCards cards. A dragged card moves under `dragRoot`, an interface object drawn above the
// rest of the interface. The hand is dealt when the home is chosen.
TowerManager* BuildHand(GameObject& parent, GameObject& dragRoot);

} // namespace mk
