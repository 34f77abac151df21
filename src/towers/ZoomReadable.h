#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mk {

// Keeps a number or panel on the board readable when the board camera is zoomed out: past
// `fullSizeAt` the object is drawn larger by the zoom beyond it, so on screen it stays the
// size it has at that zoom. Zoomed in, it keeps its own size. Applied after every frame's
// updates, so a pinch shows at once.
class ZoomReadable : public Component {
public:
    // Whether the object's offset from its parent grows with it (a panel that must stay
    // clear of the tower under it) or stays (a number pinned to its tower).
    enum class Offset { Stays, Grows };

    // Board camera magnification (size / 1000) up to which the object keeps its own size.
    // A small badge or a panel can keep its full size at every zoom (1); a wide number grows
    // less, so it does not run into its neighbour's.
    float fullSizeAt = 1.25f;
    Offset offset = Offset::Stays;

    float readableScale = 1; // the factor applied in the last frame

    // Mirrors the offset from the parent to the other side (a panel opened below its tower
    // instead of above), or back; applied in the next late update.
    void SetMirrored(bool mirrored);
    bool Mirrored() const { return mirrored; }

    void OnStart() override;
    void OnLateUpdate() override;
    // The factor for a board camera magnification m.
    float ScaleFor(float m) const;

    void DumpState(DumpWriter& out) const override;

private:
    Vector3 ownOffset; // the local position it was built with
    bool mirrored = false;
    bool moved = false; // mirrored or back since the last late update
};

} // namespace mk
