#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace mk {

// Plays named animation states ("Idle", "Wait", "Attack"). The renderer shows the state;
// `StateTime()` is the game seconds since the state began, for drawing.
class Animator : public Component {
public:
    void Play(std::string_view state);
    const std::string& CurrentState() const { return state; }
    int PlayCount() const { return playCount; }
    float StateTime() const { return stateTime; }

    void OnUpdate() override;

private:
    std::string state;
    int playCount = 0;
    float stateTime = 0;
};

} // namespace mk
