#pragma once

#include "platform/Math.h"

#include <vector>

namespace mk {

class Camera;
class Visual;

// Decides once a frame which visuals some camera sees, and tells their objects when that
// changes. A visual that is off (disabled, or its object inactive) counts as unseen.
class VisibilityTracker {
public:
    void Add(Visual& visual);
    void Remove(Visual& visual);
    void Update(const std::vector<Camera*>& cameras, Vector2 screen);

private:
    std::vector<Visual*> visuals; // creation order
};

} // namespace mk
