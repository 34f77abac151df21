/*
 * Checks when component hooks run, in which order, and when creating, activating and destroying
 * take effect. Recorder components write a line such as "a:Start" to the shared journal as each
 * hook runs, and the tests compare those lines before and after running frames by hand. Clearing
 * the journal between steps drops the lines of the setup, so that an exact comparison covers just
 * the frames that follow. The later tests cover tag lookups and building objects from templates.
 */
#include "platform/EngineHarness.h"

#include "platform/core/ObjectTemplates.h"
#include "platform/core/Ref.h"

namespace mk::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public EngineHarness {};

TEST_F(LifecycleTest, OneFrameRunsItsHooksInOrder) {
    GameObject* o = engine.CreateObject("A");
    o->AddComponent<HookRecorder>(journal, "a");
    // Create and Enable are already in the journal before a frame has run, so they happen inside
    // AddComponent; Start waits for the next frame.
    EXPECT_EQ(journal.Lines(), (Lines{"a:Create", "a:Enable"}));
    journal.Clear();
    engine.RunFrame(Time::fixedDeltaTime); // exactly one fixed step
    EXPECT_EQ(journal.Lines(), (Lines{"a:Start", "a:Fixed", "a:Update", "a:Late"}));
}

TEST_F(LifecycleTest, HooksRunInCreationOrderAndStartOrderComesFirst) {
    engine.CreateObject("A")->AddComponent<HookRecorder>(journal, "a");
    // The -1 moves b ahead for OnStart alone. Its updates and late updates still come between
    // those of a and c, by creation order.
    engine.CreateObject("B")->AddComponent<HookRecorder>(journal, "b", -1);
    engine.CreateObject("C")->AddComponent<HookRecorder>(journal, "c");
    journal.Clear();
    engine.RunFrame(0.001f); // no fixed step
    EXPECT_EQ(journal.Lines(), (Lines{"b:Start", "a:Start", "c:Start", "a:Update", "b:Update",
                                      "c:Update", "a:Late", "b:Late", "c:Late"}));
}

TEST_F(LifecycleTest, OnStartOfAnObjectCreatedInactiveRunsWhenFirstActivated) {
    GameObject* o = engine.CreateObject("Pooled");
    o->SetActive(false);
    // The component is added while its object is off, so it hears Create at once but gets neither
    // Enable nor Start until the activation below.
    o->AddComponent<HookRecorder>(journal, "p");
    EXPECT_EQ(journal.Lines(), (Lines{"p:Create"}));
    Frames(3);
    EXPECT_EQ(journal.Count("p:Start"), 0);
    o->SetActive(true);
    EXPECT_EQ(journal.Count("p:Enable"), 1);
    Frames(1);
    EXPECT_EQ(journal.Count("p:Start"), 1);
    // Off and on again adds one Disable and a second Enable. The first SetActive(false) left no
    // Disable line, because the component did not exist yet.
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal.Count("p:Start"), 1) << "OnStart runs once";
    EXPECT_EQ(journal.Count("p:Enable"), 2);
    EXPECT_EQ(journal.Count("p:Disable"), 1);
}

TEST_F(LifecycleTest, AStartHeldBackByAnEarlierOnStartKeepsItsCreationOrder) {
    // d starts first (lower start order) and switches B off before b can start; the pooled
    // p, made after b, waits too. Switched on together, b must still start before p.
    struct SwitchesOff : HookRecorder {
        // The start order of -1 is what lets this OnStart run before b's, although D is created
        // last.
        SwitchesOff(Journal& j, GameObject* victim) : HookRecorder(j, "d", -1), victim(victim) {}
        void OnStart() override {
            HookRecorder::OnStart();
            // Happens while b is due to start in this same frame, so b must be passed over now and
            // still be remembered for later.
            victim->SetActive(false);
        }
        GameObject* victim;
    };
    GameObject* b = engine.CreateObject("B");
    b->AddComponent<HookRecorder>(journal, "b");
    GameObject* p = engine.CreateObject("P");
    p->SetActive(false);
    p->AddComponent<HookRecorder>(journal, "p");
    engine.CreateObject("D")->AddComponent<SwitchesOff>(journal, b);
    engine.RunFrame(0.001f);
    EXPECT_EQ(journal.Count("b:Start"), 0);
    journal.Clear();
    // Activated in the reverse of creation order on purpose: a waiting list filled in order of
    // activation would start p first and fail the check below.
    p->SetActive(true);
    b->SetActive(true);
    engine.RunFrame(0.001f);
    std::vector<std::string> starts;
    for (const std::string& line : journal.Lines())
        if (line.ends_with(":Start"))
            starts.push_back(line);
    EXPECT_EQ(starts, (Lines{"b:Start", "p:Start"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartInTheNextOne) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        bool spawned = false;
        void OnUpdate() override {
            if (spawned)
                return;
            // Limits the spawner to one object, so the journal holds the lines of a single
            // recorder.
            spawned = true;
            Owner().GetEngine().CreateObject("Late")->AddComponent<HookRecorder>(*journal, "l");
        }
    };
    auto* s = engine.CreateObject("Spawner")->AddComponent<Spawner>();
    s->journal = &journal;
    Frames(1);
    // The new object gets no Start, Update or Late line in the frame that made it, even though it
    // was created before that frame's late updates.
    EXPECT_EQ(journal.Lines(), (Lines{"l:Create", "l:Enable"}));
    journal.Clear();
    engine.RunFrame(0.001f);
    EXPECT_EQ(journal.Lines(), (Lines{"l:Start", "l:Update", "l:Late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsThenReadEmpty) {
    struct DestroysOnUpdate : Component {
        Ref<GameObject> victim;
        bool seenAliveAfterDestroy = false;
        void OnUpdate() override {
            // Once the victim is gone the reference reads empty, so later updates would skip the
            // destroy call.
            if (GameObject* v = victim.Get()) {
                Owner().GetEngine().Destroy(v);
                // Read right after Destroy in the same update, to show that the call only marks
                // the object and leaves references to it valid until the frame ends.
                seenAliveAfterDestroy = static_cast<bool>(victim);
            }
        }
    };
    GameObject* victim = engine.CreateObject("Victim");
    GameObject* child = engine.CreateObject("Child", victim);
    child->AddComponent<HookRecorder>(journal, "c");
    Ref<GameObject> victimRef(victim);
    Ref<GameObject> childRef(child);
    auto* killer = engine.CreateObject("Killer")->AddComponent<DestroysOnUpdate>();
    killer->victim = victim;
    Frames(1);
    EXPECT_TRUE(killer->seenAliveAfterDestroy) << "still alive within the frame";
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(journal.Count("c:Disable"), 1);
    EXPECT_EQ(journal.Count("c:Destroy"), 1);
    EXPECT_EQ(engine.Find("/Victim"), nullptr);
}

TEST_F(LifecycleTest, ARefToADestroyedComponentReadsEmpty) {
    GameObject* o = engine.CreateObject("A");
    auto* c = o->AddComponent<HookRecorder>(journal, "a");
    Ref<HookRecorder> ref(c);
    EXPECT_EQ(ref.Get(), c);
    // Takes a component, not its object: o must outlive the frame so that it can be asked below
    // for a component it no longer has.
    engine.Tree().Destroy(c);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(journal.Count("a:Destroy"), 1);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesButNotItsObject) {
    GameObject* o = engine.CreateObject("A");
    auto* c = o->AddComponent<HookRecorder>(journal, "a");
    Frames(1);
    journal.Clear();
    c->SetEnabled(false);
    Frames(2);
    // Disable is written by SetEnabled itself, and the two frames after it add nothing.
    EXPECT_EQ(journal.Lines(), (Lines{"a:Disable"}));
    EXPECT_TRUE(o->ActiveInHierarchy());
}

TEST_F(LifecycleTest, FindByTagSeesOnlyActiveObjectsInCreationOrder) {
    GameObject* a = engine.CreateObject("A");
    GameObject* parent = engine.CreateObject("P");
    GameObject* b = engine.CreateObject("B", parent);
    GameObject* c = engine.CreateObject("C");
    // c is tagged before a and b, so a lookup that answered in tagging order would give c first.
    c->SetTag("Enemy");
    a->SetTag("Enemy"); // tagged later, still found in creation order
    b->SetTag("Enemy");
    EXPECT_EQ(engine.FindWithTag("Enemy"), (std::vector<GameObject*>{a, b, c}));
    // b keeps its tag and its own active flag, yet drops out because its parent is off.
    parent->SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Enemy"), (std::vector<GameObject*>{a, c}));
    c->SetTag("Attacker");
    EXPECT_EQ(engine.FindWithTag("Enemy"), (std::vector<GameObject*>{a}));
    EXPECT_TRUE(engine.FindWithTag("Wall").empty());
    // Into a kept list: the old answer is replaced, not added to.
    std::vector<GameObject*> kept{c, c, c};
    engine.FindWithTag("Enemy", kept);
    EXPECT_EQ(kept, (std::vector<GameObject*>{a}));
    // A lookup without matches must empty the list too, or the caller would go on using the answer
    // for another tag.
    engine.FindWithTag("Wall", kept);
    EXPECT_TRUE(kept.empty());
}

TEST_F(LifecycleTest, ATemplateIsWholeBeforeItsComponentsHearOnCreate) {
    struct Reader : Component {
        // Tells the outcomes apart: -1 means OnCreate never ran, 0 that it ran inside AddComponent
        // before the builder set the value, and 7 that it waited for the finished template.
        int seenValue = -1;
        int value = 0;
        void OnCreate() override { seenValue = value; }
    };
    engine.Templates().Register("Thing", [](Engine& e, GameObject* parent) {
        GameObject* o = e.CreateObject("Thing", parent);
        o->AddComponent<Reader>()->value = 7; // set by the builder after AddComponent
        return o;
    });
    GameObject* root = engine.CreateObject("Root");
    GameObject* thing = engine.Instantiate("Thing", root);
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->Parent(), root);
    EXPECT_EQ(thing->GetComponent<Reader>()->seenValue, 7);
    // An unknown template name gives null and an error in the log that contains the name, rather
    // than an empty object.
    EXPECT_EQ(engine.Instantiate("Nothing"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Nothing"));
}

} // namespace
} // namespace mk::test
