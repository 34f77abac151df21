#include "platform/ui/VisibilityTracker.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Visual.h"

#include <algorithm>

namespace mk {

void VisibilityTracker::Wake(Visual& visual) {
    visual.judged = false;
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

namespace {

bool SameRect(const Rect& a, const Rect& b) {
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

} // namespace

bool VisibilityTracker::NeedsJudging(const Visual& v) const {
    return viewsChanged || !v.judged || v.ownerChanged || !(v.size == v.judgedSize) ||
           !(v.BoundsPivot() == v.judgedPivot);
}

void VisibilityTracker::Update(const std::vector<Camera*>& cameras, Vector2 screen) {
    // The views as they were, to tell whether any camera shows something else now.
    size_t k = 0;
    bool changed = false;
    for (const Camera* cam : cameras) {
        if (!cam->IsActiveAndEnabled())
            continue;
        const Rect view = cam->WorldView(screen);
        if (k == live.size() || live[k] != cam || masks[k] != cam->cullingMask ||
            !SameRect(views[k], view)) {
            changed = true;
            live.resize(k);
            views.resize(k);
            masks.resize(k);
            live.push_back(cam);
            views.push_back(view);
            masks.push_back(cam->cullingMask);
        }
        ++k;
    }
    if (k != live.size()) {
        changed = true;
        live.resize(k);
        views.resize(k);
        masks.resize(k);
    }
    viewsChanged = changed;
    // A handler may destroy visuals (they leave the walk) or switch others on.
    awake.ForEach([&](Component& c) {
        Visual& v = static_cast<Visual&>(c);
        // Judged while on at the last update, not switched since (that clears `judged`) and
        // nothing it was judged from changed: on still, and seen as it was.
        if (!NeedsJudging(v))
            return;
        const bool on = v.IsActiveAndEnabled();
        bool seen = false;
        v.judged = false;
        if (on) {
            seen = Sees(v);
            v.ownerChanged = false;
            v.judged = true;
            v.judgedSize = v.size;
            v.judgedPivot = v.BoundsPivot();
        }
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
