/*
 * Counts the fixed steps the engine runs for a given amount of frame time: under time scaling,
 * after a long stall and with frames shorter than a step.
 */
#include "platform/EngineHarness.h"

namespace mk::test {
namespace {

class FixedCounter : public Component {
public:
    int fixedSteps = 0;
    void OnFixedStep() override { ++fixedSteps; }
};

class TimeTest : public EngineHarness {};

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndNoneRunAtTimeScaleZero) {
    auto* c = engine.CreateObject("A")->AddComponent<FixedCounter>();
    Seconds(1); // 60 frames of 1/60 s
    // One second gives 50 steps, so a step is 0.02 s.
    EXPECT_EQ(c->fixedSteps, 50);
    engine.GetTime().timeScale = 0;
    Seconds(1);
    EXPECT_EQ(c->fixedSteps, 50);
    EXPECT_NEAR(engine.GetTime().GameTime(), 1.0, 1e-5);
    engine.GetTime().timeScale = 2;
    Seconds(1);
    // One second at double scale is two scaled seconds: 100 steps on top of the 50.
    EXPECT_EQ(c->fixedSteps, 150);
}

TEST_F(TimeTest, AStallIsClampedSoItCannotBurstFixedSteps) {
    auto* c = engine.CreateObject("A")->AddComponent<FixedCounter>();
    engine.RunFrame(3.0f); // a three-second hitch
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), Time::maxDeltaTime);
    // Five steps cover 0.1 s; the whole hitch would have been 150.
    EXPECT_EQ(c->fixedSteps, 5);
}

TEST_F(TimeTest, SmallFramesAddUpToWholeFixedSteps) {
    auto* c = engine.CreateObject("A")->AddComponent<FixedCounter>();
    Frames(5, 0.004f);
    // 5 * 0.004 s is 0.02 s, one step, so the remainder must carry over between frames.
    EXPECT_EQ(c->fixedSteps, 1);
}

} // namespace
} // namespace mk::test
