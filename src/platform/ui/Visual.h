#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mk {

// Something drawn: it has world bounds, and its object hears OnBecameVisible and
// OnBecameInvisible when the visual enters or leaves every camera's view. Only a visual whose
// object has a component that hears those messages is judged every frame: a board of
// pictures nobody listens to costs nothing there.
// `size` is in local units, centred on the object unless a derived widget says otherwise.
class Visual : public Component {
public:
    Visual() { WatchOwner(); }
    Vector2 size{100, 100};

    virtual Rect WorldBounds() const;
    // The point of `size` that sits at the object: all WorldBounds depends on besides `size`
    // and the object's transform, so the visibility step knows when to judge it again.
    virtual Vector2 BoundsPivot() const { return {0.5f, 0.5f}; }
    // Seen by some camera at the last visibility step. A visual nobody listens to is judged
    // when asked, against the views of that step.
    bool IsVisible() const;

protected:
    void OnEngineAttach() override;
    void OnEngineDetach() override;
    void OnEngineSwitched(bool on) override;
    void OnEngineOwnerChanged() override { ownerChanged = true; }

private:
    friend class GameObject;
    friend class VisibilityTracker;
    // Joins the tracker's judged visuals if it is on and its object hears visibility.
    void WakeIfOn();
    bool visible = false;
    bool awake = false; // in the tracker's list of visuals it judges each frame
    // What the last judgement came from: it stands while the object has not moved or
    // changed layer, the visual kept its size and pivot and was not switched, and the
    // cameras show what they showed.
    bool ownerChanged = true;
    bool judged = false;
    Vector2 judgedSize;
    Vector2 judgedPivot;
};

} // namespace mk
