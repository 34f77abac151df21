#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace mk {

class Button;

// Says why a tap was refused: on a button that is not enabled, a tap makes the button shake,
// plays the refused sound and floats a red line over it ("Not enough coins", "Need 2 more
// pieces"). The line is asked for at the tap, so it says what is missing then.
class RefusedTap : public Component {
public:
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeWidth = 14; // local units, either side

    // Adds the behaviour to the button's object and hears its refused taps.
    static RefusedTap* Attach(Button& button, std::function<std::string()> reason);

    // What a refused tap does (called by the button).
    void Refuse();
    // The last line shown, for tests and the dump.
    const std::string& LastReason() const { return lastReason; }
    bool IsShaking() const { return shaking; }

    void OnUpdate() override;
    void OnDisable() override;
    void DumpState(DumpWriter& out) const override;

private:
    void StopShake();

    std::function<std::string()> reason;
    std::string lastReason;
    Vector3 rest{};
    float elapsed = 0;
    bool shaking = false;
};

} // namespace mk
