/*
 * Limits the fill and cuts the foreground from its right side.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace mk {

void ProgressBar::SetValue(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
}

Rect ProgressBar::ForegroundLocalRect() const {
    Rect r = LocalRect();
    // Clamped again because value is public and can be set without SetValue.
    r.maxX = r.minX + (r.maxX - r.minX) * std::clamp(value, 0.0f, 1.0f);
    return r;
}

} // namespace mk
