#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>

namespace mk {

class Camera;
class Input;

// Zooms the board camera with a two-finger pinch (and the mouse wheel on desktop), within
// the smallest size set in the scene and the selected chapter's largest camera size.
class PitchZoom : public Component {
public:
    // Orthographic size change per pixel of pinch distance; the wheel's speed on desktop.
    static constexpr float kWheelZoomSpeed = 100;

    float orthoZoomSpeed = 0.5f;            // scene data
    std::array<float, 2> minMax{500, 1000}; // entry 0 scene data; entry 1 from the chapter
    Ref<Camera> cam_;

    void OnStart() override;
    void OnUpdate() override;

    // One frame of zoom from `input` on `camera`; kept apart so it can be driven directly.
    void ApplyZoom(const Input& input, Camera& camera);

    void DumpState(DumpWriter& out) const override;

private:
    void Clamp(Camera& camera) const;
};

} // namespace mk
