#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Tween.h"

namespace mk {

// Moves the object's local position from `from` to `to`.
class TweenPosition : public Tween {
public:
    Vector3 from;
    Vector3 to;

    Vector3 Value() const;

protected:
    void Apply(float eased) override;
};

} // namespace mk
