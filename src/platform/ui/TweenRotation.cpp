/*
 * Turns the owner by the eased z angle; the value is recomputed from the factor.
 */
#include "platform/ui/TweenRotation.h"

#include "platform/core/GameObject.h"

namespace mk {

Vector3 TweenRotation::Value() const {
    return Lerp(from, to, Ease(curve, Factor()));
}

void TweenRotation::Apply(float eased) {
    Owner().SetLocalRotation(Lerp(from, to, eased).z);
}

} // namespace mk
