/*
 * Scales the owner with the camera's zoom in the late update, writing to it only when the scale or
 * the mirrored side has changed. Positions are worked out from the offset kept at the start, so
 * repeated zooms do not add up.
 */
#include "towers/ZoomReadable.h"

#include "battle/GameController.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace mk {

float ZoomReadable::ScaleFor(float m) const {
    // With fullSizeAt 1.25, a magnification of 2 gives 1.6, and 1 gives 0.8, which is raised to 1.
    return std::max(1.0f, m / fullSizeAt);
}

void ZoomReadable::OnStart() {
    ownOffset = Owner().LocalPosition();
}

void ZoomReadable::SetMirrored(bool m) {
    if (m != mirrored) {
        mirrored = m;
        moved = true;
    }
}

void ZoomReadable::OnLateUpdate() {
    const GameController* gc = GameController::instance;
    const float scale = ScaleFor(gc ? gc->ReturnCameraMagnification() : 1.0f);
    if (scale == readableScale && !moved)
        return;
    readableScale = scale;
    Owner().SetLocalScale({scale, scale, 1});
    if (offset == Offset::Grows || moved) {
        const float grown = offset == Offset::Grows ? scale : 1;
        const float side = mirrored ? -1.0f : 1.0f;
        Owner().SetLocalPosition({ownOffset.x * grown, side * ownOffset.y * grown, ownOffset.z});
    }
    moved = false;
}

void ZoomReadable::DumpState(DumpWriter& out) const {
    out.Set("readableScale", readableScale);
}

} // namespace mk
