#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace mk {

// What a slot shows while a drag is over it: nothing, that it would take the drop (place or
// merge) or that it would not.
MK_GAME_ENUM(DropHint, None, Takes, Refuses)

class BaseTower;
class BoxCollider2D;
class GameObject;
class Sprite;

// A place on the board that holds at most one tower. Board slots (tag "IngameSlot") take
// towers from cards and moved towers; storage slots (`isInven`, tag "InvenSlot") take moved
// towers only, and a tower on one does not act. A home candidate has `home_` under it; the
// battle controller makes one candidate the home and marks the others so they take nothing.
//
// The slot's object carries the slot's sprite, its box collider (the drop surface) and a drop
// container. Out of every camera's view the slot is neither drawn nor a drop surface.
class BaseSlot : public Component {
public:
    // Tint of a home candidate that was not chosen.
    static constexpr const char* kNoneHomeColor = "FF5151";
    // Tints of a slot under a drag that it would take, or refuse.
    static constexpr const char* kTakesColor = "7CFF6B";
    static constexpr const char* kRefusesColor = "FF3B3B";

    Ref<BaseTower> myBaseTower; // the tower registered here, or none
    bool haveTower = false;     // occupied by a tower or by the home
    bool isInven = false;       // scene data: a storage slot
    Ref<Sprite> sprite_;
    Ref<BoxCollider2D> cd2D;
    Ref<GameObject> home_; // scene data: under a home candidate, the holder of the home tower

    // Shows the home under this slot; the slot is occupied from now on.
    virtual void SetHome();
    // A candidate that was not chosen: tinted red and re-tagged "Attacker", so it is neither a
    // board slot nor a storage slot and takes no card and no tower.
    virtual void SetNoneHome();
    // Registers `bs` (or none) and whether the slot is occupied; a registered tower acts
    // unless this is a storage slot.
    virtual void SetBaseTower(bool set, BaseTower* bs);
    virtual void TowerDrag(bool on);
    // Tints the slot's sprite while a drag is over it; None gives back the colour it had.
    void ShowDropHint(DropHint hint);
    DropHint CurrentDropHint() const { return dropHint; }

    // The sprite and collider are taken from the slot's own object as soon as it is whole, so
    // the battle controller's start-up can tint a candidate before the slot's first frame.
    void OnCreate() override;
    void OnStart() override;
    // A tap on a slot closes the home's state panel.
    void OnTap() override;
    void OnBecameInvisible() override;
    void OnBecameVisible() override;
    void DumpState(DumpWriter& out) const override;

private:
    void TakeOwnParts();

    DropHint dropHint = DropHint::None;
    Color restColor; // the sprite's colour before the hint
};

} // namespace mk
