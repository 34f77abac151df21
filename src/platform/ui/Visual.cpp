/*
 * Gives a visual its default world box and links it to the visibility tracker: switching on may
 * join the judged list, detaching leaves it.
 */
#include "platform/ui/Visual.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace mk {

Rect Visual::WorldBounds() const {
    Vector3 s = Owner().WorldScale();
    Vector2 half{std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f};
    return Rect::FromCenter(Owner().Position().XY(), half);
}

void Visual::OnEngineAttach() {}
void Visual::OnEngineDetach() {
    GetEngine().Visibility().Remove(*this);
}
void Visual::OnEngineSwitched(bool on) {
    judged = false;
    // Switching off does not leave the list: the tracker's next update still has to report the
    // loss of view.
    if (on && Owner().HearsVisibility())
        GetEngine().Visibility().Wake(*this);
}

void Visual::WakeIfOn() {
    if (IsActiveAndEnabled())
        GetEngine().Visibility().Wake(*this);
}

bool Visual::IsVisible() const {
    if (awake)
        return visible;
    return IsActiveAndEnabled() && GetEngine().Visibility().Sees(*this);
}

} // namespace mk
