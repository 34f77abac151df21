/*
 * Sets the owner's local scale to the eased blend and reads it back.
 */
#include "platform/ui/TweenScale.h"

#include "platform/core/GameObject.h"

namespace mk {

Vector3 TweenScale::Value() const {
    return Owner().LocalScale();
}

void TweenScale::Apply(float eased) {
    Owner().SetLocalScale(Lerp(from, to, eased));
}

} // namespace mk
