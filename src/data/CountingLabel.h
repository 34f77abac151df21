#pragma once

#include "data/BaseLabel.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace mk {

class GameObject;

// A counter of coins (or any whole amount) bound to a piece of game state like any BaseLabel,
// that counts up to a new, larger amount over about half a second of unscaled time instead of
// jumping to it. Only the shown number lags: the amount given (the stored one) is taken at
// once, the count never shows more than it, and it ends on exactly the text given. A smaller
// amount (a purchase), the first amount of a scene and a text that is not a number show at
// once. Every coin counter of the game is one of these.
class CountingLabel : public BaseLabel {
public:
    // A count waits kLeadSeconds (the first flying coin lands then), then runs kCountSeconds.
    static constexpr float kLeadSeconds = 0.25f;
    static constexpr float kCountSeconds = 0.5f;

    using BaseLabel::BaseLabel;

    // Scene data: the picture beside the number, where flying coins land (it bounces as the
    // count runs). None: they land on the number.
    Ref<GameObject> icon;

    // The counter of `state` in the current scene, or nullptr.
    static CountingLabel* For(UIState state);

    void SetLabel(std::string_view labelvalue, bool isShow) override;
    // Shows `amount` at once and counts from it up to the amount last given (a reward earned
    // while the player was away, counted in on the player's return).
    void CountFrom(double amount);

    // The amount on show, and the amount given last (the stored one).
    double Shown() const { return shown; }
    double Real() const { return real; }
    bool IsCounting() const { return counting; }
    // Where flying coins end, in world units.
    Vector3 LandingPoint() const;

    void OnUpdate() override;
    void DumpState(DumpWriter& out) const override;

private:
    void StartCount(double from);
    void ShowNumber(double amount);

    double shown = 0;
    double real = 0;
    double from = 0;
    std::string realText;
    float elapsed = 0;
    bool known = false; // an amount was given in this scene
    bool counting = false;
    bool bounced = false; // the icon has bounced for this count
};

} // namespace mk
