#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace mk {

// Something drawn: it has world bounds, and its object hears OnBecameVisible and
// OnBecameInvisible when the visual enters or leaves every camera's view.
// `size` is in local units, centred on the object unless a derived widget says otherwise.
class Visual : public Component {
public:
    Vector2 size{100, 100};

    virtual Rect WorldBounds() const;
    // Seen by some camera at the last visibility step.
    bool IsVisible() const { return visible; }

protected:
    void OnEngineAttach() override;
    void OnEngineDetach() override;
    void OnEngineSwitched(bool on) override;

private:
    friend class VisibilityTracker;
    bool visible = false;
    bool awake = false; // in the tracker's list of visuals it judges each frame
};

} // namespace mk
