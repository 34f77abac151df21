#pragma once

#include "platform/Math.h"

#include <vector>

namespace mk {

class Camera;
class Visual;

// Decides once a frame which visuals some camera sees, and tells their objects when that
// changes. A visual that is off (disabled, or its object inactive) counts as unseen. A
// steady frame allocates nothing; removing a visual costs no scan.
class VisibilityTracker {
public:
    void Add(Visual& visual);
    void Remove(Visual& visual);
    void Update(const std::vector<Camera*>& cameras, Vector2 screen);

private:
    std::vector<Visual*> visuals; // creation order; removed ones leave a blank
    size_t holes = 0;
    std::vector<Rect> views; // this frame's live cameras and what they show
    std::vector<const Camera*> live;
};

} // namespace mk
