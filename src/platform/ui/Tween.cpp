#include "platform/ui/Tween.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace mk {

void Tween::Play(bool playForward) {
    forward = playForward;
    playing = true;
}

void Tween::Toggle() {
    Play(factor > 0 ? !forward : true);
}

void Tween::ResetToBeginning() {
    factor = 0;
    delayArmed = true;
    Apply(Ease(curve, factor));
}

void Tween::SetFactor(float f) {
    factor = std::clamp(f, 0.0f, 1.0f);
    Apply(Ease(curve, factor));
}

bool Tween::AddOnFinished(std::string_view key, std::function<void()> callback) {
    if (HasOnFinished(key))
        return false;
    onFinished.push_back({std::string(key), std::move(callback)});
    return true;
}

bool Tween::RemoveOnFinished(std::string_view key) {
    return std::erase_if(onFinished, [&](const Callback& c) { return c.key == key; }) > 0;
}

bool Tween::HasOnFinished(std::string_view key) const {
    return std::any_of(onFinished.begin(), onFinished.end(),
                       [&](const Callback& c) { return c.key == key; });
}

float Tween::Ease(Curve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case Curve::Linear:
        return t;
    case Curve::EaseIn:
        return t * t;
    case Curve::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case Curve::EaseInOut:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Curve::Overshoot: {
        // Rises past 1 (by about a tenth) and settles back: a popup that pops.
        constexpr float s = 1.70158f;
        float u = t - 1;
        return 1 + u * u * ((s + 1) * u + s);
    }
    }
    return t;
}

void Tween::OnStart() {
    if (playOnStart) {
        ResetToBeginning();
        PlayForward();
    }
}

void Tween::OnUpdate() {
    if (!playing)
        return;
    const Time& time = GetTime();
    float dt = useScaledTime ? time.DeltaTime() : time.UnscaledDeltaTime();
    if (delayArmed) {
        // The delay counts from the first frame after a reset (or the first play).
        delayArmed = false;
        delayLeft = delay;
    }
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > 0)
            return;
        dt = -delayLeft; // what is left of this frame after the delay
        delayLeft = 0;
    }
    float step = duration > 0 ? dt / duration : 1.0f;
    factor += forward ? step : -step;
    bool finished = false;
    switch (style) {
    case Style::Once:
        // Only the end it runs towards finishes it: a frame of no time at the start does not.
        if (forward ? factor >= 1 : factor <= 0) {
            factor = std::clamp(factor, 0.0f, 1.0f);
            finished = true;
        }
        break;
    case Style::Loop:
        factor -= std::floor(factor);
        break;
    case Style::PingPong:
        if (factor > 1) {
            factor = 2 - factor;
            forward = false;
        } else if (factor < 0) {
            factor = -factor;
            forward = true;
        }
        factor = std::clamp(factor, 0.0f, 1.0f);
        break;
    }
    Apply(Ease(curve, factor));
    if (finished)
        Finish();
}

void Tween::Finish() {
    playing = false;
    // A copy: a callback may add or remove callbacks, or play this tween again.
    std::vector<Callback> run = onFinished;
    for (const Callback& c : run)
        if (c.run)
            c.run();
}

} // namespace mk
