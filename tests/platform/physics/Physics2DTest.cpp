/*
 * Checks trigger messages and overlap queries of the 2D physics on small scenes with known
 * distances. The fixture's helpers build colliders and advance the engine in frames of one fixed
 * step, so counts of messages can be read as counts of steps. A ContactCounter on the trigger's
 * object gathers what it hears, keyed by the other object's name. Two larger tests apply seeded
 * random changes and compare the engine's contacts and queries with a plain check of every pair.
 * The rest covers exits, tag filters, teardown and numbers at or beyond the limits of float.
 */
#include "platform/EngineHarness.h"

#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace mk::test {
namespace {

// Counts the trigger messages its object hears, by the other collider's object name.
class ContactCounter : public Component {
public:
    // Reading a name with [] adds it with a count of zero, so checks that something was never
    // heard use count() instead.
    std::map<std::string, int> stays;
    std::map<std::string, int> exits;
    std::map<std::string, int> enters;
    void OnTriggerEnter(Collider2D& other) override { ++enters[other.Owner().Name()]; }
    void OnTriggerStay(Collider2D& other) override { ++stays[other.Owner().Name()]; }
    void OnTriggerExit(Collider2D& other) override { ++exits[other.Owner().Name()]; }
};

class Physics2DTest : public EngineHarness {
protected:
    // The radius and the trigger flag are set after the component is added. No step runs in
    // between, so the first step already works with the final values.
    CircleCollider2D* Circle(const char* name, Vector2 at, float radius, bool trigger = false) {
        GameObject* o = engine.CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    // The size is the full width and height: {4, 10} at y = 13 reaches from y = 8 to y = 18.
    BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size) {
        GameObject* o = engine.CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
    // Frames of exactly one fixed step each.
    void Steps(int n) { Frames(n, Time::fixedDeltaTime); }
};

TEST_F(Physics2DTest, CircleOverlapCountsTheEdgeAndSkipsWhatIsOff) {
    Circle("Touching", {10, 0}, 2);   // its edge is at distance 8 from the origin
    Box("BoxEdge", {0, 13}, {4, 10}); // its lower edge is at y = 8
    // Its nearest point is 8.01 from the origin, just past the query's radius.
    Circle("Outside", {10.01f, 0}, 2);
    // Two ways of being off, the component alone and the whole object. Both circles sit at the
    // query's centre, so only their state can keep them out.
    Circle("Disabled", {0, 0}, 1)->SetEnabled(false);
    Circle("Inactive", {0, 0}, 1)->Owner().SetActive(false);

    std::vector<std::string> names;
    for (Collider2D* c : engine.Physics().OverlapCircleAll({0, 0}, 8))
        names.push_back(c->Owner().Name());
    // The names are compared unsorted, so the order counts too; here it is the order of creation.
    EXPECT_EQ(names, (std::vector<std::string>{"Touching", "BoxEdge"}));
    // Both edges lie exactly at 8, so a slightly smaller radius loses both.
    EXPECT_EQ(engine.Physics().OverlapCircleAll({0, 0}, 7.99f).size(), 0u);
}

TEST_F(Physics2DTest, ATriggerHearsStayEveryFixedStepAndOneExitWhenTheOtherIsDeactivated) {
    CircleCollider2D* tower = Circle("Tower", {0, 0}, 50, true);
    auto* counter = tower->Owner().AddComponent<ContactCounter>();
    // The radii add up to 70 and the centres are 60 apart, so the two overlap; FarAway at 500 does
    // not.
    CircleCollider2D* enemy = Circle("Enemy", {60, 0}, 20);
    Circle("FarAway", {500, 0}, 20);

    Steps(3);
    EXPECT_EQ(counter->enters["Enemy"], 1);
    // The step that sends Enter sends Stay as well, so three steps make three stays.
    EXPECT_EQ(counter->stays["Enemy"], 3);
    EXPECT_EQ(counter->stays.count("FarAway"), 0u);

    enemy->Owner().SetActive(false);
    Steps(2);
    // The step after the switch-off adds no stay; the other is only reported as gone.
    EXPECT_EQ(counter->stays["Enemy"], 3);
    EXPECT_EQ(counter->exits["Enemy"], 1);
}

TEST_F(Physics2DTest, ExitAlsoComesWhenTheOtherIsDisabledMovedAwayOrDestroyed) {
    CircleCollider2D* trigger = Circle("Trap", {0, 0}, 50, true);
    auto* counter = trigger->Owner().AddComponent<ContactCounter>();
    CircleCollider2D* disabled = Circle("Disabled", {10, 0}, 5);
    CircleCollider2D* moved = Circle("Moved", {-10, 0}, 5);
    CircleCollider2D* destroyed = Circle("Destroyed", {0, 10}, 5);
    Steps(1);
    // The map has one entry for each name, so this counts the three neighbours and not the
    // messages.
    EXPECT_EQ(counter->stays.size(), 3u);

    disabled->SetEnabled(false);
    // The radii add up to 55, so at a distance of 1000 the contact is surely over.
    moved->Owner().SetPosition({-1000, 0, 0});
    engine.Destroy(&destroyed->Owner());
    Steps(1); // the destroyed one leaves at the end of this frame
    EXPECT_EQ(counter->exits["Disabled"], 1);
    EXPECT_EQ(counter->exits["Moved"], 1);
    EXPECT_EQ(counter->exits["Destroyed"], 1);
    // More steps with nothing touching must not repeat an exit, so the sum stays at three.
    Steps(2);
    EXPECT_EQ(counter->exits["Disabled"] + counter->exits["Moved"] + counter->exits["Destroyed"],
              3);
}

TEST_F(Physics2DTest, NoTriggerStepRunsAtTimeScaleZero) {
    CircleCollider2D* trigger = Circle("Trap", {0, 0}, 50, true);
    auto* counter = trigger->Owner().AddComponent<ContactCounter>();
    Circle("Other", {0, 0}, 5);
    engine.GetTime().timeScale = 0;
    // The two circles share a centre, so only the stopped time keeps the stay from coming.
    Frames(30);
    EXPECT_EQ(counter->stays["Other"], 0);
    engine.GetTime().timeScale = 1;
    // Exactly one stay follows: the 30 stopped frames left no steps to catch up on.
    Steps(1);
    EXPECT_EQ(counter->stays["Other"], 1);
}

TEST_F(Physics2DTest, BroadPhaseFindsThePairsATestOfEveryPairWould) {
    // A crowd of moving triggers and bodies: the sweep must agree with the brute force.
    std::vector<Collider2D*> all;
    // A fixed seed gives the same crowd and the same moves in each run, so a failure can be
    // repeated.
    Random rng(42);
    for (int i = 0; i < 120; ++i) {
        float x = static_cast<float>(rng.Range(0, 2000));
        float y = static_cast<float>(rng.Range(0, 2000));
        // Every third circle is a trigger, 40 of the 120. They can share a name because the test
        // compares pointers.
        auto* c = Circle("C", {x, y}, static_cast<float>(rng.Range(10, 80)), i % 3 == 0);
        all.push_back(c);
    }
    for (int step = 0; step < 5; ++step) {
        for (Collider2D* c : all) {
            Vector3 p = c->Owner().Position();
            c->Owner().SetPosition({p.x + static_cast<float>(rng.Range(-40, 41)), p.y, 0});
        }
        // Nothing moves between this step and the check below, so both sides judge the same
        // places.
        Steps(1);
        for (Collider2D* t : all) {
            if (!t->isTrigger)
                continue;
            std::vector<Collider2D*> expected;
            for (Collider2D* o : all)
                if (o != t && t->Overlaps(*o))
                    expected.push_back(o);
            // Sorting by address makes the order irrelevant, while a contact listed twice would
            // still show up as a difference.
            std::vector<Collider2D*> got = t->Contacts();
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, expected) << "step " << step;
        }
    }
}

// The grid is kept across steps, so every kind of change must reach it: moves of the object
// or of an ancestor, a new radius, size or offset, switching on and off, a trigger flag, a
// jump far outside the board, and queries made between steps.
// Half the triggers meet only "Tower" (or "Tower" and "Wall"), and tags change as things move.
TEST_F(Physics2DTest, TheKeptGridFollowsEveryChangeAsATestOfEveryPairWould) {
    // Parent of every fifth collider. Moving it changes where the children are without any call on
    // the children themselves.
    GameObject* group = engine.CreateObject("Group");
    std::vector<Collider2D*> all;
    Random rng(7);
    auto coord = [&] { return static_cast<float>(rng.Range(0, 1500)); };
    const std::vector<std::string> tags = {"", "Tower", "Wall", "Enemy"};
    const std::vector<std::string> towers = {"Tower"};
    const std::vector<std::string> towersAndWalls = {"Wall", "Tower"};
    for (int i = 0; i < 90; ++i) {
        // The cast gives both branches a common type, as pointers to two different derived classes
        // have none of their own.
        Collider2D* c = i % 2 == 0 ? static_cast<Collider2D*>(Circle("C", {coord(), coord()}, 40))
                                   : Box("B", {coord(), coord()}, {60, 60});
        c->isTrigger = i % 3 == 0;
        // Keeping the world place means that joining the group does not move the collider.
        if (i % 5 == 0)
            c->Owner().SetParent(group, KeepWorld::Yes);
        c->Owner().SetTag(tags[static_cast<size_t>(i) % tags.size()]);
        // Multiples of 6 are also multiples of 3, so each filter goes to a collider that starts as
        // a trigger: 0 and 12 want towers only, 6 and 18 want both tags.
        if (i % 6 == 0)
            c->MeetOnly(i % 12 == 0 ? towers : towersAndWalls);
        all.push_back(c);
    }
    // The trigger's own list decides: an empty one accepts everything, otherwise the other's tag
    // must be in it. What the other one wants to meet is not asked.
    auto meets = [](const Collider2D& t, const Collider2D& o) {
        const auto& wanted = t.Meets();
        return wanted.empty() ||
               std::find(wanted.begin(), wanted.end(), o.Owner().Tag()) != wanted.end();
    };
    // The reference answer, worked out from each collider's present state without asking the
    // engine's physics. It does not look at whether t itself is on, so callers have to skip
    // triggers that are off.
    auto overlapping = [&](const Collider2D& t) {
        std::vector<Collider2D*> out;
        for (Collider2D* o : all)
            if (o != &t && o->IsActiveAndEnabled() && meets(t, *o) && t.Overlaps(*o))
                out.push_back(o);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (int step = 0; step < 12; ++step) {
        for (size_t i = 0; i < all.size(); ++i) {
            Collider2D* c = all[i];
            GameObject& o = c->Owner();
            switch (rng.Range(0, 9)) {
            case 0:
                o.SetPosition({coord(), coord(), 0});
                break;
            case 1:
                // The test makes only circles and boxes, so whatever is not a circle can be cast
                // to a box.
                if (auto* round = dynamic_cast<CircleCollider2D*>(c))
                    round->radius = static_cast<float>(rng.Range(5, 200));
                else
                    static_cast<BoxCollider2D*>(c)->size = {static_cast<float>(rng.Range(5, 300)),
                                                            40};
                break;
            case 2:
                // Shifts the shape while the object stays where it is.
                c->offset = {static_cast<float>(rng.Range(-100, 100)), 0};
                break;
            case 3:
                c->SetEnabled(!c->Enabled());
                break;
            case 4:
                o.SetActive(!o.ActiveSelf());
                break;
            case 5:
                // A filter given at the start stays on the collider while the flag is off and
                // applies again when it comes back on.
                c->isTrigger = !c->isTrigger;
                break;
            case 6:
                // Happens in the middle of the run only, so there are steps both before and after
                // the jump. The new place has x from 50000 and y around -30000, while the others
                // lie mostly between 0 and 1500.
                if (step == 6)
                    o.SetPosition({coord() + 50000, coord() - 30000, 0}); // far off the board
                break;
            case 7:
                // The upper bound is the number of tags; it has to change with the list, or the
                // index would run past it or miss a tag.
                o.SetTag(tags[static_cast<size_t>(rng.Range(0, 4))]);
                break;
            default:
                break;
            }
        }
        // Moves the 18 children at once, after their own changes and before the query.
        group->SetLocalPosition({static_cast<float>(rng.Range(-200, 200)), 0, 0});
        // A query between steps sees where things are now.
        Vector2 at{coord(), coord()};
        // A query takes in everything that is on and overlaps, so neither trigger flags nor tag
        // filters appear here.
        std::vector<Collider2D*> expected;
        for (Collider2D* o : all)
            if (o->IsActiveAndEnabled() && o->OverlapsCircle(at, 150))
                expected.push_back(o);
        std::vector<Collider2D*> got = engine.Physics().OverlapCircleAll(at, 150);
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "query before step " << step;

        // The query above ran first, on changes no step had seen yet; now the step has to pick up
        // the same changes for the contacts.
        Steps(1);
        for (Collider2D* t : all) {
            // The reference leaves out whether the trigger itself is on, so only live triggers can
            // be compared with it.
            if (!t->isTrigger || !t->IsActiveAndEnabled())
                continue;
            std::vector<Collider2D*> contacts = t->Contacts();
            std::sort(contacts.begin(), contacts.end());
            ASSERT_EQ(contacts, overlapping(*t)) << "step " << step;
        }
    }
}

TEST_F(Physics2DTest, RemovingManyCollidersSendsEachTouchingTriggerItsExitsOnly) {
    CircleCollider2D* a = Circle("TrapA", {0, 0}, 100, true);
    CircleCollider2D* b = Circle("TrapB", {1000, 0}, 100, true);
    auto* heardA = a->Owner().AddComponent<ContactCounter>();
    auto* heardB = b->Owner().AddComponent<ContactCounter>();
    std::vector<GameObject*> near;
    // Odd numbers give a NearA at x = 0 and even ones a NearB at x = 1000, 15 of each, every one
    // inside a single trap.
    for (int i = 0; i < 30; ++i)
        near.push_back(&Circle(i % 2 ? "NearA" : "NearB", {i % 2 ? 0.0f : 1000.0f, 0}, 5)->Owner());
    Circle("Far", {500, 0}, 5);
    Steps(1);
    // All 30 go in the same frame, so the exits have to be sorted out for many colliders together.
    for (GameObject* o : near)
        engine.Destroy(o);
    Steps(1);
    EXPECT_EQ(heardA->exits["NearA"], 15);
    EXPECT_EQ(heardA->exits.count("NearB"), 0u);
    EXPECT_EQ(heardB->exits["NearB"], 15);
    // The two traps and Far are left.
    EXPECT_EQ(engine.Physics().ColliderCount(), 3u);
    Steps(1);
    EXPECT_TRUE(a->Contacts().empty());
    EXPECT_EQ(heardA->exits["NearA"], 15) << "no second exit";
}

TEST_F(Physics2DTest, AFilteredTriggerMeetsOnlyItsTagsAndFollowsATagChange) {
    CircleCollider2D* enemy = Circle("Enemy", {0, 0}, 80, true);
    enemy->Owner().SetTag("Enemy");
    const std::vector<std::string> attack = {"Attacker"};
    // Other, Tower and Slot all overlap the circle of radius 80; the boxes span 30 to 70 on either
    // side. Only the tags can tell them apart.
    enemy->MeetOnly(attack);
    auto* heard = enemy->Owner().AddComponent<ContactCounter>();
    Circle("Other", {10, 0}, 80, true)->Owner().SetTag("Enemy");
    BoxCollider2D* tower = Box("Tower", {50, 0}, {40, 40});
    tower->Owner().SetTag("Attacker");
    BoxCollider2D* slot = Box("Slot", {-50, 0}, {40, 40});
    slot->Owner().SetTag("IngameSlot");
    Steps(2);
    EXPECT_EQ(heard->stays["Tower"], 2);
    EXPECT_EQ(heard->stays.count("Other"), 0u) << "enemies do not meet enemies";
    EXPECT_EQ(heard->stays.count("Slot"), 0u);

    // The slot becomes a tower and the tower stops being one: met and left from the next step.
    slot->Owner().SetTag("Attacker");
    tower->Owner().SetTag("Wall");
    // Nothing has moved, so the enter and the exit below come from the tags alone.
    Steps(1);
    EXPECT_EQ(heard->enters["Slot"], 1);
    EXPECT_EQ(heard->stays["Slot"], 1);
    EXPECT_EQ(heard->exits["Tower"], 1);
    EXPECT_EQ(heard->stays["Tower"], 2);

    // The filter itself may change; an empty one meets everything. Queries never filter.
    enemy->MeetOnly({});
    Steps(1);
    EXPECT_EQ(heard->stays["Other"], 1);
    // Two stays from before the tag change and one from this step; the step in between added none.
    EXPECT_EQ(heard->stays["Tower"], 3);
    // The four are Enemy, Other, Tower and Slot: a radius of 40 reaches past the inner edges of
    // the boxes at 30, and tags play no part.
    EXPECT_EQ(engine.Physics().OverlapCircleAll({0, 0}, 40).size(), 4u);
}

// A trigger is dispatched only while it is on or still holds contacts; one switched off, left
// out of the step's lists and then torn down must not be reached again, and what it touched
// still hears its exit exactly once.
TEST_F(Physics2DTest, TriggersSwitchedOffOrTornDownAfterLeavingTheListsAreNotReachedAgain) {
    CircleCollider2D* parked = Circle("Parked", {0, 0}, 50, true);
    auto* parkedHeard = parked->Owner().AddComponent<ContactCounter>();
    // Two triggers 20 apart, so each one hears the other.
    CircleCollider2D* watcher = Circle("Watcher", {20, 0}, 50, true);
    auto* watcherHeard = watcher->Owner().AddComponent<ContactCounter>();
    Steps(1);
    ASSERT_EQ(parkedHeard->stays["Watcher"], 1);

    parked->Owner().SetActive(false); // leaves the awake list at the next refresh, silently
    Steps(2);
    EXPECT_EQ(watcherHeard->exits["Parked"], 1);
    EXPECT_EQ(parkedHeard->exits.count("Watcher"), 0u) << "an off trigger reports nothing";
    EXPECT_TRUE(parked->Contacts().empty());

    engine.Destroy(&parked->Owner()); // torn down while off and out of every list
    Steps(2);
    EXPECT_EQ(watcherHeard->exits["Parked"], 1) << "no second exit";
    EXPECT_EQ(engine.Physics().ColliderCount(), 1u);

    // A trigger holding contacts, switched off and destroyed in the same frame.
    CircleCollider2D* brief = Circle("Brief", {0, 0}, 50, true);
    // Brief needs a contact first, or there would be no exit to send.
    Steps(1);
    ASSERT_EQ(watcherHeard->stays["Brief"], 1);
    // No step runs between the two calls, so switching off and tearing down both end the same
    // contact, and Watcher must still hear a single exit.
    brief->SetEnabled(false);
    engine.Destroy(&brief->Owner());
    Steps(2);
    EXPECT_EQ(watcherHeard->exits["Brief"], 1);
    EXPECT_TRUE(watcher->Contacts().empty());
    EXPECT_EQ(engine.Physics().ColliderCount(), 1u);
}

TEST_F(Physics2DTest, CollidersWithASizeOrPlaceThatIsNotFiniteAreLeftOutAndLoggedOnce) {
    // The lines are counted over the whole record further down, so it has to start empty.
    Log::ClearRecord();
    CircleCollider2D* trap = Circle("Trap", {0, 0}, 50, true);
    auto* heard = trap->Owner().AddComponent<ContactCounter>();
    Circle("Near", {10, 0}, 5);
    const float inf = std::numeric_limits<float>::infinity();
    // Lost has a place that is not finite and Wide a size that is not, so both kinds of bad number
    // are covered.
    CircleCollider2D* lost = Circle("Lost", {inf, inf}, 5);
    BoxCollider2D* wide = Box("Wide", {0, 0}, {std::numeric_limits<float>::quiet_NaN(), 10});
    Steps(3);
    EXPECT_EQ(heard->stays["Near"], 3) << "the frame goes on without them";
    EXPECT_EQ(heard->stays.count("Lost"), 0u);
    EXPECT_EQ(heard->stays.count("Wide"), 0u);
    int logged = 0;
    for (const LogLine& line : Log::Record())
        logged += line.text.find("not a finite number") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 2) << "once for each, not every step";
    EXPECT_EQ(engine.Physics().OverlapCircleAll({inf, inf}, 10).size(), 0u);
    // An infinite radius is allowed and finds the two finite colliders, Trap and Near.
    EXPECT_EQ(engine.Physics().OverlapCircleAll({0, 0}, inf).size(), 2u);

    // Back to finite numbers, both are met again.
    lost->Owner().SetPosition({0, 20, 0});
    wide->size = {10, 10};
    // Lost now lies 20 from the centre and Wide around it, both well within the trap's radius of
    // 50.
    Steps(1);
    EXPECT_EQ(heard->enters["Lost"], 1);
    EXPECT_EQ(heard->enters["Wide"], 1);
}

// Colliders spread over the largest finite floats lay out a grid of a sane size.
TEST_F(Physics2DTest, AGridOverHugeFiniteExtentsStaysSmall) {
    // The distance between opposite corners is twice this value, which overflows to infinity in
    // float arithmetic, so a grid cannot simply be sized by dividing that extent.
    const float huge = std::numeric_limits<float>::max();
    // At this magnitude adding or taking away 50 changes nothing in a float. Near shares the exact
    // position, so the distance between them is still zero.
    CircleCollider2D* trap = Circle("Trap", {-huge, -huge}, 50, true);
    auto* heard = trap->Owner().AddComponent<ContactCounter>();
    Circle("Near", {-huge, -huge}, 5);
    Circle("FarCorner", {huge, huge}, 5);
    // Covers half of the range in each direction, which would be an enormous number of cells if
    // they were small.
    Box("Vast", {0, 0}, {huge, huge});
    Steps(1);
    EXPECT_EQ(heard->stays["Near"], 1);
    EXPECT_EQ(heard->stays.count("FarCorner"), 0u);
}

} // namespace
} // namespace mk::test
