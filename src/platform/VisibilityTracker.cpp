#include "platform/VisibilityTracker.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Visual.h"

#include <algorithm>

namespace mk {

void VisibilityTracker::Add(Visual& visual) {
    visual.trackerIndex = visuals.size();
    visuals.push_back(&visual);
}

void VisibilityTracker::Remove(Visual& visual) {
    size_t at = visual.trackerIndex;
    if (at >= visuals.size() || visuals[at] != &visual)
        return;
    visuals[at] = nullptr;
    ++holes;
}

void VisibilityTracker::Update(const std::vector<Camera*>& cameras, Vector2 screen) {
    if (holes > 0) {
        std::erase(visuals, nullptr);
        for (size_t i = 0; i < visuals.size(); ++i)
            visuals[i]->trackerIndex = i;
        holes = 0;
    }
    views.clear();
    live.clear();
    for (const Camera* cam : cameras)
        if (cam->IsActiveAndEnabled()) {
            views.push_back(cam->WorldView(screen));
            live.push_back(cam);
        }
    // By index: a handler may create visuals, which are judged next frame.
    size_t count = visuals.size();
    for (size_t i = 0; i < count && i < visuals.size(); ++i) {
        if (!visuals[i])
            continue; // destroyed by a handler this frame
        Visual& v = *visuals[i];
        bool seen = false;
        if (v.IsActiveAndEnabled()) {
            Rect bounds = v.WorldBounds();
            int layer = v.Owner().Layer();
            for (size_t k = 0; k < live.size() && !seen; ++k)
                seen = live[k]->SeesLayer(layer) && views[k].Overlaps(bounds);
        }
        if (seen == v.visible)
            continue;
        v.visible = seen;
        // Every component of the object hears it, also on an inactive object that has just
        // left the view by being switched off.
        const auto& components = v.Owner().Components();
        for (size_t c = 0; c < components.size(); ++c) {
            if (seen)
                components[c]->OnBecameVisible();
            else
                components[c]->OnBecameInvisible();
        }
    }
}

} // namespace mk
