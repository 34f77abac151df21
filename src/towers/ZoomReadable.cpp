#include "towers/ZoomReadable.h"

#include "battle/GameController.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace mk {

float ZoomReadable::ScaleFor(float m) const {
    return std::max(1.0f, m / fullSizeAt);
}

void ZoomReadable::OnStart() {
    ownOffset = Owner().LocalPosition();
}

void ZoomReadable::OnLateUpdate() {
    const GameController* gc = GameController::instance;
    const float scale = ScaleFor(gc ? gc->ReturnCameraMagnification() : 1.0f);
    if (scale == readableScale)
        return;
    readableScale = scale;
    Owner().SetLocalScale({scale, scale, 1});
    if (offset == Offset::Grows)
        Owner().SetLocalPosition({ownOffset.x * scale, ownOffset.y * scale, ownOffset.z});
}

void ZoomReadable::DumpState(DumpWriter& out) const {
    out.Set("readableScale", readableScale);
}

} // namespace mk
