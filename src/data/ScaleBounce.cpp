/*
 * Runs a scale pop whose state lives in a component on the target, reused by later pops.
 */
#include "data/ScaleBounce.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace mk {

void ScaleBounce::Play(GameObject& target, float peak, float seconds) {
    ScaleBounce* bounce = target.GetComponent<ScaleBounce>();
    if (bounce == nullptr) {
        bounce = target.AddComponent<ScaleBounce>();
    }
    // During a pop the current scale is a swollen one; saving it as the rest scale would leave the
    // object enlarged.
    if (!bounce->playing) {
        bounce->restScale = target.LocalScale();
    }
    bounce->peak = peak;
    // The floor keeps OnUpdate from dividing by zero.
    bounce->seconds = std::max(seconds, 0.01f);
    bounce->elapsed = 0;
    bounce->playing = true;
}

void ScaleBounce::OnUpdate() {
    if (!playing) {
        return;
    }
    elapsed += GetTime().UnscaledDeltaTime();
    const float t = std::min(elapsed / seconds, 1.0f);
    // Up fast, down with a small dip under the rest size: sin over one half wave, damped.
    const float swell = std::sin(t * 3.14159265f) * (1.0f - 0.35f * t);
    // At t = 0.5 swell is 1 - 0.175 = 0.825, so peak 1.35 gives a factor of about 1.29.
    Apply(1.0f + (peak - 1.0f) * swell);
    if (t >= 1.0f) {
        Apply(1.0f);
        playing = false;
    }
}

void ScaleBounce::OnDisable() {
    if (playing) {
        Apply(1.0f);
        playing = false;
    }
}

void ScaleBounce::Apply(float factor) {
    Owner().SetLocalScale({restScale.x * factor, restScale.y * factor, restScale.z});
}

} // namespace mk
