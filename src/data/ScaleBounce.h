#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mk {

class GameObject;

// A short pop of an object's scale: it swells to `peak` times its size and settles back, over
// `seconds` of unscaled time (so it shows behind a pause too). Used where something changes
// for the better (a merge, an upgrade) so the eye goes to it. Scale only the picture, never
// an object whose collider takes part in the battle.
class ScaleBounce : public Component {
public:
    static constexpr float kPeak = 1.35f;
    static constexpr float kSeconds = 0.32f;

    // Starts (or restarts) the pop on `target`, adding the component the first time.
    static void Play(GameObject& target, float peak = kPeak, float seconds = kSeconds);

    bool IsPlaying() const { return playing; }

    void OnUpdate() override;
    void OnDisable() override;

private:
    void Apply(float factor);

    Vector3 restScale{1, 1, 1};
    float peak = kPeak;
    float seconds = kSeconds;
    float elapsed = 0;
    bool playing = false;
};

} // namespace mk
