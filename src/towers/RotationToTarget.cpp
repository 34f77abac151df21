/*
 * Turns the owner in the plane towards a target each late update, and leaves it alone without a
 * target or within 0.001 of it.
 */
#include "towers/RotationToTarget.h"

#include "platform/core/GameObject.h"

#include <cmath>

namespace mk {

void RotationToTarget::OnStart() {
    mTrans = &Owner();
}

void RotationToTarget::OnLateUpdate() {
    FaceTarget();
}

void RotationToTarget::FaceTarget() {
    const GameObject* aim = target.Get();
    if (!aim)
        return;
    const GameObject* self = mTrans ? mTrans.Get() : &Owner();
    const Vector3 d = aim->Position() - self->Position();
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= 0.001f)
        return;
    // Pictures are drawn facing up, hence the quarter turn back.
    const float world = std::atan2(d.y, d.x) * 57.29578f - 90.0f;
    const GameObject* parent = Owner().Parent();
    // A target to the right needs a world turn of -90; under a parent turned by 30 the local turn
    // is -120.
    Owner().SetLocalRotation(world - (parent ? parent->WorldRotation() : 0.0f));
}

} // namespace mk
