#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

// Turns its object to face a target after all per-frame updates. Pictures are drawn facing
// up, so a target straight above gives 0 degrees.
class RotationToTarget : public Component {
public:
    Ref<GameObject> target; // what to face; empty for none
    Ref<GameObject> mTrans; // its own object, taken before its first frame
    Vector3 targetPos;
    Vector3 thisPos;
    float angle = 0;
    float offset = 0; // authored; the turn always uses -90

    void OnStart() override;
    void OnLateUpdate() override;
    // The turn towards the target now, applied at once (what the late update does).
    void FaceTarget();
};

} // namespace mk
