/*
 * Measures a visual in world units and hands it to the visibility tracker whenever it is switched
 * on.
 */
#include "platform/Visual.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <cmath>

namespace mk {

Rect Visual::WorldBounds() const {
    Vector3 s = Owner().WorldScale();
    // A mirrored object still gets positive extents: size 100 at scale -2 gives a half of 100.
    Vector2 half{std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f};
    return Rect::FromCenter(Owner().Position().XY(), half);
}

void Visual::OnEngineAttach() {}
void Visual::OnEngineDetach() {
    GetEngine().Visibility().Remove(*this);
}
// Switching off removes nothing, as the tracker has yet to report the visual unseen.
void Visual::OnEngineSwitched(bool on) {
    if (on)
        GetEngine().Visibility().Wake(*this);
}

} // namespace mk
