#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// Animates one value of its object from `from` to `to` over `duration` seconds after `delay`
// seconds. The tween's `factor` runs 0..1 (forward) or 1..0 (reverse); `curve` eases it and
// the derived tween applies the eased value. Tweens run on unscaled (real) time so popups
// animate while the game is paused, unless `useScaledTime` is set.
//
// Playing: PlayForward and PlayReverse set the direction and play from the current factor;
// ResetToBeginning puts the factor back at 0 (the `from` value) whatever the direction,
// applies it and re-arms the delay, so reset-then-play-forward always replays the whole
// tween, also after a play in reverse; Toggle reverses a tween that has
// moved (factor above 0) and plays forward one that has not. A `Once` tween stops at its end
// and then runs its on-finished callbacks once, in the order they were added; `Loop` and
// `PingPong` never finish. A tween does not play until told to, unless `playOnStart`.
class Tween : public Component {
public:
    enum class Curve { Linear, EaseIn, EaseOut, EaseInOut, Overshoot };
    enum class Style { Once, Loop, PingPong };

    float duration = 1;
    float delay = 0;
    Curve curve = Curve::Linear;
    Style style = Style::Once;
    bool useScaledTime = false;
    bool playOnStart = false;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void Toggle();
    void ResetToBeginning();
    // Stops where it is, without finishing.
    void Stop() { playing = false; }

    bool IsPlaying() const { return playing; }
    bool IsForward() const { return forward; }
    // 0..1, before the curve.
    float Factor() const { return factor; }
    // Jumps to a factor (clamped) and applies it, without running callbacks.
    void SetFactor(float f);

    // On-finished callbacks, identified by a key: adding a key that is already there does
    // nothing and returns false, so a callback added on every open of a popup runs once per
    // finish. A callback may add or remove callbacks; changes apply from the next finish.
    bool AddOnFinished(std::string_view key, std::function<void()> callback);
    bool RemoveOnFinished(std::string_view key);
    bool HasOnFinished(std::string_view key) const;
    void ClearOnFinished() { onFinished.clear(); }

    // The curve applied to a factor (0..1 in, the eased value out; Overshoot passes 1 on the
    // way).
    static float Ease(Curve curve, float t);

    void OnStart() override;
    void OnUpdate() override;

protected:
    // Applies the value at the eased factor (0 = from, 1 = to; beyond for Overshoot).
    virtual void Apply(float eased) = 0;
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

private:
    void Finish();

    struct Callback {
        std::string key;
        std::function<void()> run;
    };
    float factor = 0;
    bool forward = true;
    bool playing = false;
    bool delayArmed = true;
    float delayLeft = 0;
    std::vector<Callback> onFinished;
};

} // namespace mk
