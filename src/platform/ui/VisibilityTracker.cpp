#include "platform/ui/VisibilityTracker.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Visual.h"

#include <algorithm>

namespace mk {

void VisibilityTracker::Wake(Visual& visual) {
    if (visual.awake)
        return;
    visual.awake = true;
    awake.Join(visual);
}

void VisibilityTracker::Remove(Visual& visual) {
    if (!visual.awake)
        return;
    visual.awake = false;
    awake.Leave(visual);
}

bool VisibilityTracker::Sees(const Visual& visual) const {
    const Rect bounds = visual.WorldBounds();
    const int layer = visual.Owner().Layer();
    for (size_t k = 0; k < live.size(); ++k)
        if (live[k]->SeesLayer(layer) && views[k].Overlaps(bounds))
            return true;
    return false;
}

void VisibilityTracker::Update(const std::vector<Camera*>& cameras, Vector2 screen) {
    views.clear();
    live.clear();
    for (const Camera* cam : cameras)
        if (cam->IsActiveAndEnabled()) {
            views.push_back(cam->WorldView(screen));
            live.push_back(cam);
        }
    // A handler may destroy visuals (they leave the walk) or switch others on.
    awake.ForEach([&](Component& c) {
        Visual& v = static_cast<Visual&>(c);
        const bool on = v.IsActiveAndEnabled();
        const bool seen = on && Sees(v);
        if (!on && !seen && !v.visible) {
            Remove(v); // asleep until it is switched on again
            return;
        }
        if (seen == v.visible)
            return;
        v.visible = seen;
        // Every component of the object hears it, also on an inactive object that has just
        // left the view by being switched off.
        const auto& components = v.Owner().Components();
        for (size_t i = 0; i < components.size(); ++i) {
            if (seen)
                components[i]->OnBecameVisible();
            else
                components[i]->OnBecameInvisible();
        }
        if (!on)
            Remove(v);
    });
}

} // namespace mk
