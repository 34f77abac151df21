#include "platform/core/Time.h"

#include <algorithm>

namespace mk {

void Time::BeginFrame(float realDelta) {
    unscaledDeltaTime = std::clamp(realDelta, 0.0f, maxDeltaTime);
    float scale = std::max(timeScale, 0.0f) * std::max(gameSpeed, 0.0f);
    deltaTime = unscaledDeltaTime * scale;
    unscaledTime += unscaledDeltaTime;
    gameTime += deltaTime;
    accumulator += deltaTime;
    ++frameCount;
}

bool Time::TakeFixedStep() {
    // A hair of slack so that five frames of 0.004 s make the one 0.02 s step they add up to.
    constexpr double slack = 1e-7;
    if (accumulator + slack < fixedDeltaTime)
        return false;
    accumulator = std::max(0.0, accumulator - fixedDeltaTime);
    return true;
}

} // namespace mk
