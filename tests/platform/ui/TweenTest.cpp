/*
 * Runs tweens on real engine objects and checks the transform or alpha they leave behind. A test
 * sets the tween's fields, starts it, then steps simulated time with `Frames` and `Seconds` and
 * reads the owner object. The cases cover delay and duration, direction changes, finish callbacks,
 * the engine's time scale and the easing curves.
 */
#include "platform/EngineHarness.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/Widget.h"

namespace mk::test {
namespace {

using TweenTest = EngineHarness;

TEST_F(TweenTest, ForwardMovesFromToOverTheDurationAfterTheDelay) {
    GameObject* o = engine.CreateObject("Popup");
    auto* tp = o->AddComponent<TweenPosition>();
    tp->from = {0, 0, 0};
    tp->to = {100, 0, 0};
    tp->duration = 0.5f;
    tp->delay = 0.25f;
    Frames(1);
    tp->ResetToBeginning();
    tp->PlayForward();
    Seconds(0.25f, 0.05f);
    EXPECT_NEAR(o->LocalPosition().x, 0, 1e-3);
    // The delay is used up, so this is 0.25 s into a 0.5 s duration: half of the way from 0 to 100
    // is 50.
    Seconds(0.25f, 0.05f);
    EXPECT_NEAR(o->LocalPosition().x, 50, 1e-2);
    // Twice the time that remains, so the tween has to stop at `to` instead of running past it.
    Seconds(0.5f, 0.05f);
    EXPECT_NEAR(o->LocalPosition().x, 100, 1e-3);
    EXPECT_FALSE(tp->IsPlaying());
}

TEST_F(TweenTest, ReversedTweenFinishesOnceAndKeyedCallbackIsAddedOnce) {
    GameObject* o = engine.CreateObject("Popup");
    auto* ts = o->AddComponent<TweenScale>();
    ts->from = {0, 0, 1};
    ts->to = {1, 1, 1};
    ts->duration = 0.2f;
    int finished = 0;
    int other = 0;
    EXPECT_TRUE(ts->AddOnFinished("close", [&] { ++finished; }));
    // A key already in use is refused and the first callback stays alone, which is why `finished`
    // is 1 and not 2 below.
    EXPECT_FALSE(ts->AddOnFinished("close", [&] { ++finished; }));
    ts->AddOnFinished("other", [&] { ++other; });
    Frames(1);
    // Starting from the end gives the reverse play its whole way back to `from`.
    ts->SetFactor(1);
    ts->PlayReverse();
    Seconds(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(other, 1);
    EXPECT_NEAR(o->LocalScale().x, 0, 1e-6);

    EXPECT_TRUE(ts->RemoveOnFinished("other"));
    ts->Toggle(); // at the start: plays forward
    Seconds(1);
    EXPECT_TRUE(ts->IsForward());
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(other, 1);
    EXPECT_NEAR(o->LocalScale().x, 1, 1e-6);
    ts->Toggle(); // moved: plays back
    EXPECT_FALSE(ts->IsForward());
    Seconds(0.1f);
    // Reset and play forward replays the whole tween, also after a reverse.
    ts->ResetToBeginning();
    EXPECT_NEAR(o->LocalScale().x, 0, 1e-6);
    ts->PlayForward();
    Seconds(0.1f);
    EXPECT_NEAR(o->LocalScale().x, 0.5f, 1e-2);
}

// Shows whether a routine's wait has run out: `done` turns true once 0.1 s of scaled time has
// passed after the start.
class RoutineWaiter : public Component {
public:
    bool done = false;
    void OnStart() override { StartRoutine("wait", Waiting()); }
    Routine Waiting() {
        co_await Wait(0.1f);
        done = true;
    }
};

TEST_F(TweenTest, RunsAtTimeScaleZeroWhileARoutineWaitDoesNot) {
    GameObject* o = engine.CreateObject("Pause");
    auto* ta = o->AddComponent<TweenAlpha>();
    auto* w = o->AddComponent<Widget>();
    ta->from = 0;
    ta->to = 1;
    ta->duration = 0.3f;
    auto* waiter = o->AddComponent<RoutineWaiter>();
    auto* scaled = engine.CreateObject("Scaled")->AddComponent<TweenRotation>();
    scaled->to = {0, 0, 90};
    // Opts this tween into the engine's time scale; `ta` leaves the field alone and so runs on
    // while the scale is 0.
    scaled->useScaledTime = true;
    engine.GetTime().timeScale = 0;
    Frames(1);
    ta->ResetToBeginning();
    ta->PlayForward();
    scaled->PlayForward();
    Seconds(1);
    EXPECT_FLOAT_EQ(w->alpha, 1);
    EXPECT_FALSE(ta->IsPlaying());
    EXPECT_FALSE(waiter->done);
    EXPECT_FLOAT_EQ(scaled->Owner().LocalRotation(), 0);
    engine.GetTime().timeScale = 1;
    Seconds(0.2f);
    EXPECT_TRUE(waiter->done);
    EXPECT_GT(scaled->Owner().LocalRotation(), 0);
}

TEST_F(TweenTest, PingPongNeverFinishesAndEaseCurvesKeepTheirEnds) {
    for (auto curve : {Tween::Curve::Linear, Tween::Curve::EaseIn, Tween::Curve::EaseOut,
                       Tween::Curve::EaseInOut, Tween::Curve::Overshoot}) {
        EXPECT_NEAR(Tween::Ease(curve, 0), 0, 1e-6);
        EXPECT_NEAR(Tween::Ease(curve, 1), 1, 1e-6);
    }
    // The curve passes its target before settling on it, so a value above 1 is right in
    // mid-course.
    EXPECT_GT(Tween::Ease(Tween::Curve::Overshoot, 0.8f), 1);
    GameObject* o = engine.CreateObject("Blink");
    auto* tp = o->AddComponent<TweenPosition>();
    tp->to = {10, 0, 0};
    tp->duration = 0.1f;
    tp->style = Tween::Style::PingPong;
    int finished = 0;
    tp->AddOnFinished("f", [&] { ++finished; });
    tp->PlayForward();
    // Ten and a half passes of 0.1 s, so the tween has turned round many times without reporting a
    // finish.
    Seconds(1.05f);
    EXPECT_TRUE(tp->IsPlaying());
    EXPECT_EQ(finished, 0);
    EXPECT_GE(o->LocalPosition().x, 0);
    EXPECT_LE(o->LocalPosition().x, 10);
}

} // namespace
} // namespace mk::test
