/*
 * Places the owner at the eased blend; the value reads back its position.
 */
#include "platform/ui/TweenPosition.h"

#include "platform/core/GameObject.h"

namespace mk {

Vector3 TweenPosition::Value() const {
    return Owner().LocalPosition();
}

void TweenPosition::Apply(float eased) {
    Owner().SetLocalPosition(Lerp(from, to, eased));
}

} // namespace mk
