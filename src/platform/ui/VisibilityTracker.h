#pragma once

#include "platform/core/HookList.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace mk {

class Camera;
class Visual;

// Decides once a frame which visuals some camera sees, and tells their objects when that
// changes. A visual that is off (disabled, or its object inactive) counts as unseen. Only
// visuals that are on, or still counted as seen, and whose object listens are judged: a
// parked pooled object's pictures, and pictures nobody listens to, cost nothing per frame. A steady
// frame allocates nothing; removing a visual costs no scan.
class VisibilityTracker {
public:
    // A visual that has been switched on is judged from the next update on.
    void Wake(Visual& visual);
    void Remove(Visual& visual);
    void Update(const std::vector<Camera*>& cameras, Vector2 screen);
    // Whether a live camera of the last update sees `visual` where it is now.
    bool Sees(const Visual& visual) const;
    // How many visuals the next update judges.
    size_t AwakeCount() const { return awake.Size(); }

private:
    // Whether `visual` may be seen differently than at its last judgement.
    bool NeedsJudging(const Visual& visual) const;

    HookList awake;          // creation order
    std::vector<Rect> views; // this frame's live cameras and what they show
    std::vector<const Camera*> live;
    std::vector<uint32_t> masks; // their culling masks
    bool viewsChanged = true;    // since the last update
};

} // namespace mk
