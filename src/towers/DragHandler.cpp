#include "towers/DragHandler.h"

#include "battle/GameController.h"
#include "battle/PoolManager.h"
#include "data/SoundManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "towers/BaseSlot.h"
#include "towers/BaseTower.h"
#include "towers/TowerManager.h"

namespace mk {

namespace {

float Magnification() {
    const GameController* gc = GameController::instance;
    return gc ? gc->ReturnCameraMagnification() : 1.0f;
}

// The tower on `surface` that a dragged `tower` merges into: the same tag, the same tower
// number, equal merge levels of at most 8. The home takes no merge: it rises only by its own
// upgrade, which keeps it level with the battle's base level. A broken tower (health 0 or
// below, in its last second on the board) takes none either: it goes back to its pool
// whatever it gains, and the merged tower would be lost with it.
BaseTower* MergeTarget(const BaseTower& tower, GameObject& surface) {
    if (surface.Tag() != tower.Owner().Tag())
        return nullptr;
    BaseTower* target = surface.GetComponent<BaseTower>();
    if (!target || target == &tower || target->isHome || target->towerHP <= 0)
        return nullptr;
    if (target->myTowerData.number != tower.myTowerData.number)
        return nullptr;
    if (target->mergeLevel > 8 || target->mergeLevel != tower.mergeLevel)
        return nullptr;
    return target;
}

bool IsSlotTag(const std::string& tag) {
    return tag == "IngameSlot" || tag == "InvenSlot";
}

} // namespace

void DragHandler::SetInitState() {
    if (BaseTower* tower = Owner().GetComponent<BaseTower>())
        myBaseTower = tower;
    if (BaseSlot* slot = Owner().GetComponentInParent<BaseSlot>()) {
        myBaseSlot = slot;
        slot->SetBaseTower(true, myBaseTower.Get());
    }
    draggable = true;
}

void DragHandler::OnDragStart() {
    startParent = Owner().Parent();
    BaseTower* tower = myBaseTower.Get();
    if (tower)
        tower->RangeOn(true);
    DragItem::OnDragStart();
    if (tower)
        tower->CloseTowerState();
    // Lift the tower clear of the finger; the drop goes by what is under the tower.
    const Vector3 p = Owner().Position();
    const Vector2 lift = DragLift();
    Owner().SetPosition({p.x + lift.x, p.y + lift.y, p.z});
}

Vector2 DragHandler::DragLift() const {
    return {0, kLiftAboveFinger * Magnification()};
}

DragHandler::Drop DragHandler::Judge(const BaseTower& tower, GameObject* surface) const {
    Drop drop;
    if (!surface)
        return drop;
    drop.over = surface->GetComponentInParent<BaseSlot>();
    drop.mergeInto = MergeTarget(tower, *surface);
    if (drop.mergeInto)
        return drop;
    BaseSlot* slot = IsSlotTag(surface->Tag()) ? surface->GetComponent<BaseSlot>() : nullptr;
    if (slot && !slot->haveTower)
        drop.moveTo = slot;
    return drop;
}

void DragHandler::OnDragOver(GameObject* surface) {
    const BaseTower* tower = myBaseTower.Get();
    if (!tower)
        return;
    const Drop drop = Judge(*tower, surface);
    // Over its own slot the tower simply goes back: no refusal to show.
    const bool ownSlot = drop.over && drop.over == myBaseSlot.Get();
    const DropHint hint = drop.mergeInto || drop.moveTo ? DropHint::Takes
                          : ownSlot                     ? DropHint::None
                                                        : DropHint::Refuses;
    highlight.Show(drop.over, hint);
}

void DragHandler::OnDragMove(Vector2 delta) {
    // The finger's movement is in interface units; the board camera shows Magnification()
    // board units per interface unit.
    DragItem::OnDragMove(delta * Magnification());
}

void DragHandler::OnDragRelease(GameObject* surface) {
    DragItem::OnDragRelease(surface);
    highlight.Clear();
    BaseTower* tower = myBaseTower.Get();
    if (tower)
        tower->RangeOn(false);
    if (!surface || !tower) {
        Owner().SetParent(startParent.Get(), KeepWorld::Yes);
        SnapToParent();
        return;
    }
    const Drop drop = Judge(*tower, surface);
    if (BaseTower* target = drop.mergeInto) {
        target->TowerMerge();
        if (TowerManager* manager = TowerManager::instance)
            manager->RemoveTower(tower);
        PoolManager::ReturnObject(tower, tower->deckNum);
        return;
    }
    if (BaseSlot* next = drop.moveTo) {
        if (BaseSlot* old = myBaseSlot.Get())
            old->SetBaseTower(false, nullptr);
        myBaseSlot = next;
        next->SetBaseTower(true, tower);
        SoundManager::Play(EffectClip::TowerPlace);
    } else {
        Owner().SetParent(startParent.Get(), KeepWorld::Yes);
    }
    SnapToParent();
}

void DragHandler::OnDragDisable() {
    // A drag cut short (the tower went back to its pool while held) hears no drop, so the
    // range the drag showed is put away here; the tower comes back from its pool without it.
    if (IsDragging()) {
        if (BaseTower* tower = myBaseTower.Get())
            tower->RangeOn(false);
    }
    highlight.Clear();
    DragItem::OnDragDisable();
    if (BaseSlot* slot = myBaseSlot.Get())
        slot->SetBaseTower(false, nullptr);
}

void DragHandler::DumpState(DumpWriter& out) const {
    const BaseSlot* slot = myBaseSlot.Get();
    out.Set("myBaseSlot", slot ? slot->Owner().Path() : std::string());
    out.Set("dragging", IsDragging());
}

void DragHandler::SnapToParent() {
    if (const GameObject* parent = Owner().Parent())
        Owner().SetPosition(parent->Position());
}

} // namespace mk
