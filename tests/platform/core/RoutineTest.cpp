/*
 * Checks coroutine routines that belong to a component: when a step runs, what ends a routine, and
 * how waits follow game time. A test starts routines of a Ticker under a name, moves time on with
 * Frames or Seconds, and reads the step counter and the number still running. Stopping by name,
 * deactivating the object and destroying it each end routines, while disabling the component does
 * not. A routine resumes only as frames run, apart from its first step, which runs inside
 * StartRoutine.
 */
#include "platform/EngineHarness.h"

#include "platform/core/Routine.h"

namespace mk::test {
namespace {

// A component whose routines count their steps, so tests can see what ran when.
class Ticker : public Component {
public:
    int steps = 0;
    int finished = 0;
    // Game time at each return from a wait, so a test can measure the delay from the start.
    std::vector<double> resumedAt;

    // Calling this does not run the body yet; StartRoutine does. A start that is refused therefore
    // leaves steps at 0.
    Routine EveryWait(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            ++steps;
            co_await Wait(seconds);
            resumedAt.push_back(GetTime().GameTime());
        }
        ++finished;
    }
    Routine Forever(float seconds) {
        for (;;) {
            ++steps;
            co_await Wait(seconds);
        }
    }
    Routine StopsItself() {
        ++steps;
        co_await Wait(0.1f);
        StopRoutine("self");
        ++steps; // the rest of this step still runs; the routine ends at its next wait
        co_await Wait(0.1f);
        ++steps;
    }
    Routine DeactivatesOwner() {
        ++steps;
        co_await Wait(0.1f);
        // Ends this routine from inside its own step. As with a stop by name, control returns here
        // and the routine goes no further than the next wait.
        Owner().SetActive(false);
        co_await Wait(0.1f);
        ++steps;
    }
    Routine Frames() {
        ++steps;
        co_await NextFrame{};
        ++steps;
        co_await NextFrame{};
        ++steps;
    }
};

class RoutineTest : public EngineHarness {
protected:
    Ticker* MakeTicker() {
        GameObject* o = engine.CreateObject("Ticker");
        return o->AddComponent<Ticker>();
    }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceUpToItsFirstWait) {
    Ticker* t = MakeTicker();
    t->StartRoutine("tick", t->EveryWait(1, 3));
    EXPECT_EQ(t->steps, 1);
    EXPECT_EQ(t->RunningRoutines("tick"), 1);
}

TEST_F(RoutineTest, WaitResumesAtTheFirstStepWhereItsTimeHasCome) {
    Ticker* t = MakeTicker();
    Frames(1);
    // Taken after one frame, so the wait is measured from a start time that is not zero.
    double started = engine.GetTime().GameTime();
    t->StartRoutine("tick", t->EveryWait(0.5f, 1));
    Frames(29); // 29/60 s: not yet
    EXPECT_EQ(t->finished, 0);
    Frames(1); // exactly 0.5 s after the start
    ASSERT_EQ(t->finished, 1);
    EXPECT_NEAR(t->resumedAt[0] - started, 0.5, 1e-6);
    EXPECT_EQ(t->RunningRoutines("tick"), 0);
}

TEST_F(RoutineTest, StopByNameStopsEveryInstanceAndASecondStartAddsOne) {
    Ticker* t = MakeTicker();
    t->StartRoutine("spin", t->Forever(0.1f));
    // A name is a label, not a key: the second start neither replaces nor refuses the first, and
    // one stop ends both.
    t->StartRoutine("spin", t->Forever(0.1f));
    t->StartRoutine("other", t->Forever(0.1f));
    EXPECT_EQ(t->RunningRoutines("spin"), 2);
    t->StopRoutine("spin");
    EXPECT_EQ(t->RunningRoutines("spin"), 0);
    EXPECT_EQ(t->RunningRoutines("other"), 1);
    int before = t->steps;
    Seconds(0.5f);
    // Only "other" kept ticking: about five more steps, not fifteen.
    EXPECT_GE(t->steps - before, 4);
    // 0.5 s holds about five waits of 0.1 s. The margin of one allows for waits that end on a
    // frame boundary.
    EXPECT_LE(t->steps - before, 6);
}

TEST_F(RoutineTest, StoppingTouchesOnlyThatComponentsRoutines) {
    Ticker* a = MakeTicker();
    Ticker* b = MakeTicker();
    a->StartRoutine("spin", a->Forever(0.1f));
    b->StartRoutine("spin", b->Forever(0.1f));
    b->StartRoutine("other", b->Forever(0.1f));
    a->StopRoutine("spin");
    EXPECT_EQ(b->RunningRoutines("spin"), 1);
    a->StartRoutine("spin", a->Forever(0.1f));
    b->StopAllRoutines();
    EXPECT_EQ(a->RunningRoutines("spin"), 1);
    // What remains is a's restarted "spin"; both of b's routines are gone.
    EXPECT_EQ(engine.Routines().Count(), 1u);
    int aBefore = a->steps;
    int bBefore = b->steps;
    Seconds(0.3f);
    EXPECT_GT(a->steps, aBefore);
    EXPECT_EQ(b->steps, bBefore);
}

TEST_F(RoutineTest, ARoutineMayStopItselfSafely) {
    Ticker* t = MakeTicker();
    t->StartRoutine("self", t->StopsItself());
    Seconds(0.5f);
    // One step at the start and one after the first wait. 0.5 s would have been enough for the
    // third, so 2 shows that the second wait never resumed.
    EXPECT_EQ(t->steps, 2);
    EXPECT_EQ(t->RunningRoutines("self"), 0);
}

TEST_F(RoutineTest, DeactivatingEndsRoutinesButDisablingTheComponentDoesNot) {
    Ticker* t = MakeTicker();
    t->StartRoutine("tick", t->Forever(0.1f));
    t->SetEnabled(false);
    int before = t->steps;
    Seconds(0.3f);
    EXPECT_GT(t->steps, before) << "a disabled component's routines go on";

    t->Owner().SetActive(false);
    // Checked without a frame in between: deactivating ends the routines at once.
    EXPECT_EQ(t->RunningRoutines("tick"), 0);
    t->Owner().SetActive(true);
    before = t->steps;
    Seconds(0.3f);
    EXPECT_EQ(t->steps, before) << "reactivating does not bring routines back";
}

TEST_F(RoutineTest, DeactivatingAnAncestorEndsRoutinesAndSoDoesARoutineDeactivatingItsOwnObject) {
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* child = engine.CreateObject("Child", parent);
    Ticker* t = child->AddComponent<Ticker>();
    t->StartRoutine("tick", t->Forever(0.1f));
    parent->SetActive(false);
    EXPECT_EQ(t->RunningRoutines("tick"), 0);

    parent->SetActive(true);
    // Drops the steps counted by "tick" above, so the count below belongs to "self" alone.
    t->steps = 0;
    t->StartRoutine("self", t->DeactivatesOwner());
    Seconds(0.5f);
    EXPECT_EQ(t->steps, 1);
    EXPECT_EQ(t->RunningRoutines("self"), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothingAndSaysSo) {
    Ticker* t = MakeTicker();
    t->Owner().SetActive(false);
    t->StartRoutine("tick", t->EveryWait(0.1f, 1));
    EXPECT_EQ(t->steps, 0);
    EXPECT_EQ(t->RunningRoutines("tick"), 0);
    // The refusal is no error; it leaves just a debug line in the log.
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "not started"));
}

TEST_F(RoutineTest, WaitsFreezeAtTimeScaleZeroAndResumeAfterwards) {
    Ticker* t = MakeTicker();
    t->StartRoutine("tick", t->EveryWait(0.5f, 1));
    Seconds(0.25f);
    engine.GetTime().timeScale = 0;
    Seconds(2);
    EXPECT_EQ(t->finished, 0);
    engine.GetTime().timeScale = 1;
    // Game time waited so far is 0.25 + 0 + 0.2 = 0.45 s, still short of 0.5; the next 0.1 s takes
    // it past. The two paused seconds add nothing.
    Seconds(0.2f);
    EXPECT_EQ(t->finished, 0);
    Seconds(0.1f);
    EXPECT_EQ(t->finished, 1);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameEvenWhilePaused) {
    Ticker* t = MakeTicker();
    // With game time standing still a Wait would never come due, but NextFrame counts frames and
    // goes on.
    engine.GetTime().timeScale = 0;
    t->StartRoutine("frames", t->Frames());
    EXPECT_EQ(t->steps, 1);
    Frames(1);
    EXPECT_EQ(t->steps, 2);
    Frames(1);
    EXPECT_EQ(t->steps, 3);
}

TEST_F(RoutineTest, NoRoutineResumesIntoADestroyedComponent) {
    Ticker* t = MakeTicker();
    Ref<Ticker> ref(t);
    // The wait of 0.01 s is shorter than a frame of 1/60 s, so the routine comes due in the very
    // frame that destroys its component. Its suspended body holds the component's this pointer,
    // which must not be used afterwards.
    t->StartRoutine("tick", t->Forever(0.01f));
    engine.Destroy(&t->Owner());
    Frames(1); // the routine is due this frame but its object goes at the end of it
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    Frames(5); // would crash (or fail under the sanitizers) if a frame were resumed
}

TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
    std::vector<int> order;
    struct Orderly : Component {
        std::vector<int>* order = nullptr;
        Routine Step(int id) {
            co_await Wait(0.1f);
            order->push_back(id);
        }
    };
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    auto* ca = a->AddComponent<Orderly>();
    auto* cb = b->AddComponent<Orderly>();
    ca->order = cb->order = &order;
    // All three waits come due together. Going by object creation would give 2 first, and going
    // component by component would give 1, 3, 2, so only the order of starting fits.
    cb->StartRoutine("s", cb->Step(1));
    ca->StartRoutine("s", ca->Step(2));
    cb->StartRoutine("s", cb->Step(3));
    Seconds(0.2f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace mk::test
