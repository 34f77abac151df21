/*
 * Drives scene changes through a running engine. The fixture registers two scenes by index, and
 * their builders create objects whose hook calls land in the shared journal. Each test loads a
 * scene, either at once or queued for the end of a frame, runs frames, and then looks at the
 * current index, the journal and what can still be found by path. Refusals are checked through the
 * error log as well, so a load that must not happen has to leave both a message and an unchanged
 * scene.
 */
#include "platform/EngineHarness.h"

#include "platform/core/Ref.h"

namespace mk::test {
namespace {

class SceneManagerTest : public EngineHarness {
protected:
    void SetUp() override {
        engine.Scenes().Register(0, "First", [this](Engine& e) {
            GameObject* keeper = e.CreateObject("Keeper");
            keeper->KeepAcrossLoads();
            // The child carries no mark of its own; it has to survive through its parent.
            e.CreateObject("KeeperChild", keeper);
            e.CreateObject("Plain")->AddComponent<HookRecorder>(journal, "plain");
        });
        engine.Scenes().Register(1, "Second", [this](Engine& e) {
            e.CreateObject("Fresh")->AddComponent<HookRecorder>(journal, "fresh");
        });
    }
};

TEST_F(SceneManagerTest, ALoadKeepsTheObjectsMarkedToLiveAcrossLoadsAndDestroysTheRest) {
    engine.Scenes().LoadNow(0);
    Frames(1);
    // Refs instead of raw pointers, because the test asks after the load whether the objects still
    // live, and a Ref to a destroyed object tests false.
    Ref<GameObject> keeper(engine.Find("/Keeper"));
    Ref<GameObject> plain(engine.Find("/Plain"));
    ASSERT_TRUE(keeper);
    ASSERT_TRUE(plain);

    engine.Scenes().LoadScene(1);
    EXPECT_TRUE(plain) << "the load waits for the end of the frame";
    journal.Clear();
    Frames(1);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), 1);
    EXPECT_FALSE(plain);
    ASSERT_TRUE(keeper);
    EXPECT_NE(keeper->FindChild("KeeperChild"), nullptr);
    // The old scene's objects are disabled and destroyed, then the new scene is built; its
    // objects start at the beginning of the next frame.
    std::vector<std::string> tail(journal.Lines().end() - 4, journal.Lines().end());
    // Only the last four lines are compared, so hooks that "plain" hears earlier in the same frame
    // do not matter.
    EXPECT_EQ(tail, (std::vector<std::string>{"plain:Disable", "plain:Destroy", "fresh:Create",
                                              "fresh:Enable"}));
    journal.Clear();
    engine.RunFrame(0.001f);
    EXPECT_EQ(journal.Lines().front(), "fresh:Start");
}

TEST_F(SceneManagerTest, AnUnknownSceneIsAnErrorAndChangesNothing) {
    engine.Scenes().LoadNow(0);
    engine.Scenes().LoadScene(7);
    Frames(1);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), 0);
    EXPECT_NE(engine.Find("/Plain"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "7"));
}

// Loading at once from a hook would destroy the object whose hook is running.
TEST_F(SceneManagerTest, LoadingAtOnceFromAHookIsRefusedAndNamesTheWayThatWorks) {
    // Tries the immediate load from a running hook, then queues the same scene, so one update
    // shows both the refusal and the way that works.
    struct LoadsAtOnce : Component {
        bool refused = false;
        void OnUpdate() override {
            refused = !GetEngine().Scenes().LoadNow(1);
            GetEngine().Scenes().LoadScene(1);
        }
    };
    // Runs while scene 2 is still being built, which makes its load a nested one.
    struct LoadsWhileBuilt : Component {
        void OnCreate() override { GetEngine().Scenes().LoadNow(0); }
    };
    engine.Scenes().Register(
        2, "Nested", [](Engine& e) { e.CreateObject("Builder")->AddComponent<LoadsWhileBuilt>(); });
    // The outer load still reports success; only the one inside it is refused.
    ASSERT_TRUE(engine.Scenes().LoadNow(2));
    EXPECT_EQ(engine.Scenes().CurrentIndex(), 2) << "no load inside a load";
    EXPECT_NE(engine.Find("/Builder"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "LoadScene"));
    // Without this, the error checks further down could match messages from the nested load.
    Log::ClearRecord();

    Ref<LoadsAtOnce> loader(engine.CreateObject("Loader")->AddComponent<LoadsAtOnce>());
    engine.RunFrame(0.001f);
    EXPECT_FALSE(loader) << "the load at the end of the frame went ahead";
    EXPECT_EQ(engine.Scenes().CurrentIndex(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "scene 1 not loaded at once"));
    EXPECT_NE(engine.Find("/Fresh"), nullptr);
}

} // namespace
} // namespace mk::test
