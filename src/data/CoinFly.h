#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mk {

class CountingLabel;
class GameObject;

// One coin picture that flies from where coins were earned to a coin counter on a curve, on
// unscaled time, and removes itself when it lands; the first coin of a flight chimes as it
// lands. Only a picture: the coins are stored before any flies, and nothing waits for one to
// land.
class CoinFly : public Component {
public:
    static constexpr float kFlySeconds = 0.28f;
    // Seconds between one coin's start and the next one's.
    static constexpr float kStagger = 0.06f;
    static constexpr int kMostCoins = 6;
    static constexpr float kCoinSize = 84;
    // Over every popup and bar.
    static constexpr int kDepth = 600;

    // Sends `count` coins (at most kMostCoins) from the world point `from`, in the units of the
    // counter's camera, to the counter of `state`; none without a counter.
    static void ToCounter(UIState state, Vector3 from, int count);
    // The same from an object that another camera sees (a tower on the board): the coins start
    // where the player sees it.
    static void ToCounterFrom(UIState state, const GameObject& source, int count);
    // How many coins fly for an amount earned: one for a small amount, more for a large one.
    static int CoinsFor(double amount);

    float Age() const { return age; }

    void OnUpdate() override;
    void DumpState(DumpWriter& out) const override;

private:
    static void Launch(CountingLabel& counter, Vector3 from, int count);
    void Place(float t);

    Vector3 start;
    Vector3 end;
    Vector3 bend; // the curve's control point
    float delay = 0;
    float age = 0;
    bool chimes = false; // the first coin of its flight
};

} // namespace mk
