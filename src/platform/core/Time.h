#pragma once

namespace mk {

// The game clock. All values are seconds. Game time is scaled by timeScale; unscaled time is
// the clamped real time. Fixed steps are driven by an accumulator of scaled time, so at time
// scale 0 no fixed step runs.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    // A stall longer than this counts as this much, so it cannot burst hundreds of fixed steps.
    static constexpr float maxDeltaTime = 0.1f;

    float timeScale = 1;
    // The player's game speed (the battle's x1 / x2), multiplying the scaled time. Kept apart
    // from timeScale so that pausing (0) and resuming (1) never undo the player's choice.
    float gameSpeed = 1;

    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double GameTime() const { return gameTime; }
    double UnscaledTime() const { return unscaledTime; }
    unsigned long long FrameCount() const { return frameCount; }

    // Starts a frame of `realDelta` real seconds: clamps it, scales it and advances the clocks.
    void BeginFrame(float realDelta);
    // Takes one fixed step out of the accumulator when there is one to take.
    bool TakeFixedStep();

private:
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    double accumulator = 0;
    unsigned long long frameCount = 0;
};

} // namespace mk
