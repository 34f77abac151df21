/*
 * Keeps a slot's occupancy and passes its kind on to the tower registered in it, so that a tower
 * in storage stops acting. One sprite carries both the drop tints and the unchosen candidate's
 * tint, so the methods that colour it first make sure the slot has looked up its sprite and
 * collider.
 */
#include "towers/BaseSlot.h"

#include "battle/GameController.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"
#include "towers/BaseTower.h"
#include "towers/MainTower.h"

namespace mk {

// Sets haveTower without registering a tower, so an occupied slot can still have an empty
// myBaseTower.
void BaseSlot::SetHome() {
    if (GameObject* home = home_.Get())
        home->SetActive(true);
    haveTower = true;
}

void BaseSlot::SetNoneHome() {
    TakeOwnParts();
    if (Sprite* sprite = sprite_.Get())
        sprite->color = Color::FromHex(kNoneHomeColor);
    Owner().SetTag("Attacker");
}

void BaseSlot::SetBaseTower(bool set, BaseTower* bs) {
    myBaseTower = bs;
    haveTower = set;
    if (bs)
        bs->SetSlotState(isInven);
}

void BaseSlot::TowerDrag(bool /*on*/) {}

void BaseSlot::ShowDropHint(DropHint hint) {
    TakeOwnParts();
    Sprite* sprite = sprite_.Get();
    // The rest colour is saved only on leaving None: going from Takes to Refuses must not store
    // the Takes tint as the colour to give back.
    if (sprite && dropHint == DropHint::None && hint != DropHint::None)
        restColor = sprite->color;
    if (sprite && hint != dropHint)
        sprite->color = hint == DropHint::None    ? restColor
                        : hint == DropHint::Takes ? Color::FromHex(kTakesColor)
                                                  : Color::FromHex(kRefusesColor);
    dropHint = hint;
}

void BaseSlot::OnCreate() {
    TakeOwnParts();
}

void BaseSlot::OnStart() {
    TakeOwnParts();
}

void BaseSlot::OnTap() {
    if (GameController* gc = GameController::instance)
        if (MainTower* home = gc->MainHome())
            home->CloseTowerState();
}

void BaseSlot::OnBecameInvisible() {
    if (BoxCollider2D* box = cd2D.Get())
        box->SetEnabled(false);
    if (Sprite* sprite = sprite_.Get())
        sprite->SetEnabled(false);
}

void BaseSlot::OnBecameVisible() {
    if (BoxCollider2D* box = cd2D.Get())
        box->SetEnabled(true);
    if (Sprite* sprite = sprite_.Get())
        sprite->SetEnabled(true);
}

void BaseSlot::DumpState(DumpWriter& out) const {
    out.Set("slot", Owner().Tag());
    out.Set("haveTower", haveTower);
    out.Set("isInven", isInven);
    const BaseTower* tower = myBaseTower.Get();
    out.Set("myBaseTower", tower ? tower->Owner().Path() : std::string());
    out.Set("cd2D", cd2D && cd2D->Enabled());
    out.Set("dropHint", ToString(dropHint));
}

// Looks up only references that are still empty, so it can be called repeatedly and parts set
// beforehand are kept.
void BaseSlot::TakeOwnParts() {
    if (!cd2D)
        cd2D = Owner().GetComponent<BoxCollider2D>();
    if (!sprite_)
        sprite_ = Owner().GetComponent<Sprite>();
}

} // namespace mk
