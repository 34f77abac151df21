#include "platform/EngineHarness.h"

#include "platform/core/HookList.h"
#include "platform/core/SceneTree.h"

#include <functional>

namespace mk::test {
namespace {

using Lines = std::vector<std::string>;

// Only an update hook: it must not sit in the fixed-step or late-update lists.
class UpdateOnly : public Component {
public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

// Runs `action` from its first update, to change the list while it is walked.
class Meddler : public HookRecorder {
public:
    Meddler(Journal& j, std::string name) : HookRecorder(j, std::move(name)) {}
    std::function<void()> action;
    void OnUpdate() override {
        HookRecorder::OnUpdate();
        if (auto a = std::exchange(action, nullptr))
            a();
    }
};

class HookListTest : public EngineHarness {
protected:
    size_t Hooked(FrameHooks hook) { return engine.Tree().HookCount(hook); }
};

TEST_F(HookListTest, AComponentJoinsOnlyTheHooksItOverridesAndOnlyWhileRunning) {
    GameObject* o = engine.CreateObject("A");
    auto* only = o->AddComponent<UpdateOnly>();
    o->AddComponent<HookRecorder>(journal, "all");
    EXPECT_EQ(Hooked(FrameHooks::Update), 0u) << "not before its start";
    Frames(1);
    EXPECT_EQ(Hooked(FrameHooks::Update), 2u);
    EXPECT_EQ(Hooked(FrameHooks::FixedStep), 1u);
    EXPECT_EQ(Hooked(FrameHooks::LateUpdate), 1u);
    only->SetEnabled(false);
    EXPECT_EQ(Hooked(FrameHooks::Update), 1u) << "leaves on disable";
    int before = only->updates;
    Frames(2);
    EXPECT_EQ(only->updates, before);
    only->SetEnabled(true);
    o->SetActive(false);
    EXPECT_EQ(Hooked(FrameHooks::Update), 0u) << "leaves when its object is deactivated";
    o->SetActive(true);
    EXPECT_EQ(Hooked(FrameHooks::Update), 2u) << "joins again on enable, no second start";
    Frames(1);
    EXPECT_EQ(only->updates, before + 1);
    EXPECT_EQ(journal.Count("all:Start"), 1);
}

// Hooks overridden out of sight (privately, or in a base between) are still run.
TEST_F(HookListTest, OverridesTheEngineCannotNameStillRun) {
    class Hidden : public Component {
    public:
        int updates = 0;

    private:
        void OnUpdate() override { ++updates; }
    };
    struct Derived : UpdateOnly {};
    auto* hidden = engine.CreateObject("H")->AddComponent<Hidden>();
    auto* derived = engine.CreateObject("D")->AddComponent<Derived>();
    Frames(2);
    EXPECT_EQ(hidden->updates, 2);
    EXPECT_EQ(derived->updates, 2);
    EXPECT_EQ(Hooked(FrameHooks::FixedStep), 0u);
}

TEST_F(HookListTest, AParkedPoolIsInNoListAndWaitsInNoStartList) {
    GameObject* pool = engine.CreateObject("Pool");
    pool->SetActive(false);
    std::vector<GameObject*> parked;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = engine.CreateObject("Tower", pool);
        o->AddComponent<HookRecorder>(journal, "t" + std::to_string(i));
        parked.push_back(o);
    }
    Frames(3);
    EXPECT_EQ(Hooked(FrameHooks::Update), 0u);
    EXPECT_EQ(journal.Count("t7:Start"), 0);
    parked[7]->SetParent(nullptr, KeepWorld::Yes); // taken out of the pool
    Frames(1);
    EXPECT_EQ(journal.Count("t7:Start"), 1);
    EXPECT_EQ(journal.Count("t7:Update"), 1);
    EXPECT_EQ(Hooked(FrameHooks::Update), 1u);
}

// A change made by an update while the list is walked acts as if every component were
// checked in creation order: one enabled ahead of the walker updates in this frame, one
// enabled behind it from the next; one disabled ahead of it does not update.
TEST_F(HookListTest, ChangesDuringTheWalkKeepCreationOrder) {
    auto make = [&](const char* name) {
        return engine.CreateObject(name)->AddComponent<Meddler>(journal, name);
    };
    Meddler* a = make("a");
    Meddler* b = make("b");
    Meddler* c = make("c");
    Meddler* d = make("d");
    Meddler* e = make("e");
    Frames(1);
    a->SetEnabled(false);
    e->SetEnabled(false);
    b->Owner().SetActive(false);
    c->action = [&] {
        a->SetEnabled(true);        // behind the walker
        e->SetEnabled(true);        // ahead of it
        d->SetEnabled(false);       // ahead of it
        b->Owner().SetActive(true); // behind the walker, its object reactivated
    };
    journal.Clear();
    engine.RunFrame(0.001f);
    Lines updates;
    for (const std::string& line : journal.Lines())
        if (line.ends_with(":Update"))
            updates.push_back(line);
    EXPECT_EQ(updates, (Lines{"c:Update", "e:Update"}));
    journal.Clear();
    engine.RunFrame(0.001f);
    updates.clear();
    for (const std::string& line : journal.Lines())
        if (line.ends_with(":Update"))
            updates.push_back(line);
    EXPECT_EQ(updates, (Lines{"a:Update", "b:Update", "c:Update", "e:Update"}));
}

TEST_F(HookListTest, DestroyingDuringTheWalkAndInBulkLeavesEveryListWhole) {
    std::vector<Meddler*> all;
    for (int i = 0; i < 40; ++i) {
        std::string name = "m" + std::to_string(i);
        all.push_back(engine.CreateObject(name)->AddComponent<Meddler>(journal, name));
    }
    Frames(1);
    // The first destroys every other one: they still update this frame (destroys come at
    // its end), then every list is without them.
    all[0]->action = [&] {
        for (size_t i = 1; i < all.size(); i += 2)
            engine.Destroy(&all[i]->Owner());
    };
    journal.Clear();
    engine.RunFrame(Time::fixedDeltaTime);
    EXPECT_EQ(journal.Count("m39:Update"), 1);
    EXPECT_EQ(journal.Count("m39:Destroy"), 1);
    EXPECT_EQ(Hooked(FrameHooks::Update), 20u);
    EXPECT_EQ(Hooked(FrameHooks::FixedStep), 20u);
    EXPECT_EQ(engine.Tree().ObjectCount(), 20u);
    EXPECT_EQ(engine.Tree().AllComponents().size(), 20u);
    journal.Clear();
    engine.RunFrame(0.001f);
    EXPECT_EQ(journal.Count("m38:Update"), 1);
    EXPECT_EQ(journal.Count("m39:Update"), 0);
    // New objects after the bulk removal are found and walked in creation order.
    engine.CreateObject("late")->AddComponent<Meddler>(journal, "late");
    Frames(1);
    EXPECT_EQ(Hooked(FrameHooks::Update), 21u);
    ASSERT_NE(engine.Find("/late"), nullptr);
    EXPECT_EQ(engine.Find("/m2")->Name(), "m2");
    EXPECT_EQ(engine.Find("/m3"), nullptr);
}

} // namespace
} // namespace mk::test
