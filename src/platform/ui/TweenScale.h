#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Tween.h"

namespace mk {

// Scales the object (local scale) from `from` to `to`.
class TweenScale : public Tween {
public:
    Vector3 from = Vector3::One();
    Vector3 to = Vector3::One();

    Vector3 Value() const;

protected:
    void Apply(float eased) override;
};

} // namespace mk
