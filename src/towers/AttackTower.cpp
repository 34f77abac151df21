/*
 * Fires one bullet per action at the front entry of the target list, which UpdateTarget refills
 * every half second while the tower is on a board slot.
 */
#include "towers/AttackTower.h"

#include "battle/EnemyBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "towers/BaseBullet.h"
#include "towers/BaseSlot.h"
#include "towers/DragHandler.h"

namespace mk {

// Stopping the routine leaves the last targets in the list, but the base call clears
// isStartCollect, so the fixed step runs no action on them in storage.
void AttackTower::SetSlotState(bool inven) {
    BaseTower::SetSlotState(inven);
    if (inven)
        StopRoutine(kUpdateTarget);
    else
        StartRoutine(kUpdateTarget, UpdateTarget());
}

void AttackTower::TowerAction() {
    if (!firePoint)
        firePoint = &Owner();
    if (targetEnemyList.empty())
        return;
    EnemyBase* enemy = targetEnemyList.front().Get();
    if (!enemy)
        return; // the interval is spent without a shot
    GameObject* parent = Owner().Parent();
    if (DragHandler* drag = dh.Get()) {
        if (BaseSlot* slot = drag->myBaseSlot.Get())
            parent = &slot->Owner();
    }
    // Without a bullet there is no attack animation either.
    GameObject* bullet = GetEngine().Instantiate(resourcePrefs, parent);
    if (!bullet)
        return;
    resourceObject = bullet;
    bullet->SetLocalPosition(firePoint->LocalPosition());
    bullet->SetLocalScale(Vector3::One());
    if (BaseBullet* shot = bullet->GetComponent<BaseBullet>())
        shot->SetTarget(enemy, GetPower()); // the damage is fixed at the moment of firing
    PlayAnim(ToString(TowerAnimState::Attack));
}

} // namespace mk
