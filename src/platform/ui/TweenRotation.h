#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Tween.h"

namespace mk {

// Turns the object from `from` to `to`, angles in degrees. Objects turn only about the depth
// axis, so only z is applied; x and y are kept so the values read back as they were set.
class TweenRotation : public Tween {
public:
    Vector3 from;
    Vector3 to;

    Vector3 Value() const;

protected:
    void Apply(float eased) override;
};

} // namespace mk
