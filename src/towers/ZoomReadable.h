#pragma once

#include "platform/Component.h"

namespace mk {

// Keeps a number on the board readable when the board camera is zoomed out: past
// `fullSizeAt` the object is drawn larger by the zoom beyond it, so on screen it stays the
// size it has at that zoom. Zoomed in, it keeps its own size. Applied after every frame's
// updates, so a pinch shows at once.
class ZoomReadable : public Component {
public:
    // Board camera magnification (size / 1000) up to which the object keeps its own size.
    // A small badge can keep its full size at every zoom (1); a wide number grows less, so
    // it does not run into its neighbour's.
    float fullSizeAt = 1.25f;

    float readableScale = 1; // the factor applied in the last frame

    void OnLateUpdate() override;
    // The factor for a board camera magnification m.
    float ScaleFor(float m) const;

    void DumpState(nlohmann::json& out) const override;
};

} // namespace mk
