/*
 * Turns touch and wheel input into changes of the camera's orthographic size. The start fetches
 * the controller's camera 0 and the chapter's upper limit; after that each frame applies the
 * input, and every change is clamped at once. Without a camera the update does nothing.
 */
#include "battle/PitchZoom.h"

#include "battle/GameController.h"
#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"

#include <algorithm>

namespace mk {

void PitchZoom::OnStart() {
    if (GameController* gc = GameController::instance)
        cam_ = gc->ReturnCam(0);
    if (DataManager* dm = DataManager::instance)
        minMax[1] = static_cast<float>(dm->ReturnCameraMaxSize());
}

void PitchZoom::OnUpdate() {
    if (Camera* camera = cam_.Get())
        ApplyZoom(GetEngine().GetInput(), *camera);
}

void PitchZoom::ApplyZoom(const Input& input, Camera& camera) {
    if (input.TouchCount() == 2) {
        const Touch& t0 = input.GetTouch(0);
        const Touch& t1 = input.GetTouch(1);
        // Position minus delta is where a finger was before this movement, so no distance has to
        // be remembered between frames.
        const float before =
            ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).Length();
        const float now = (t0.position - t1.position).Length();
        // Spreading the fingers shrinks the view size and so zooms in: from 200 to 260 pixels
        // apart at speed 0.5 gives (200 - 260) * 0.5 = -30.
        camera.orthographicSize += (before - now) * orthoZoomSpeed;
        Clamp(camera);
    }
    if (input.IsDevelopment()) {
        orthoZoomSpeed = kWheelZoomSpeed;
        camera.orthographicSize += input.WheelDelta() * orthoZoomSpeed;
        Clamp(camera);
    }
}

void PitchZoom::Clamp(Camera& camera) const {
    // std::clamp requires the lower limit not to exceed the upper one, so the chapter's size must
    // be at least minMax[0].
    camera.orthographicSize = std::clamp(camera.orthographicSize, minMax[0], minMax[1]);
}

void PitchZoom::DumpState(DumpWriter& out) const {
    out.Set("orthoZoomSpeed", orthoZoomSpeed);
    out.Set("minMax", DumpValue::List{minMax[0], minMax[1]});
    const Camera* camera = cam_.Get();
    out.Set("orthographicSize", camera ? camera->orthographicSize : 0.0f);
}

} // namespace mk
