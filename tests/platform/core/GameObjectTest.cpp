/*
 * Checks how a tree of game objects works out world transforms, component lookups, paths and
 * active state from its parent links. Each test builds a small tree through the harness's engine,
 * and the expected values follow from the objects above the one being read. No frame is run here,
 * so a change to a parent, a transform or an active flag has to show in the very next read.
 */
#include "platform/EngineHarness.h"

namespace mk::test {
namespace {

class GameObjectTest : public EngineHarness {};

// Compares with a tolerance of 0.001 per axis, because a quarter turn goes through float
// arithmetic and need not land on exact whole numbers.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(GameObjectTest, WorldPositionComesThroughParentsScaleAndRotation) {
    GameObject* parent = engine.CreateObject("P");
    parent->SetLocalPosition({100, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation(90);
    GameObject* child = engine.CreateObject("C", parent);
    child->SetLocalPosition({10, 0, 0});
    // Scale comes first, then rotation, then the parent's position: (10, 0) doubles to (20, 0),
    // turns to (0, 20) and moves to (100, 20).
    ExpectNear(child->Position(), {100, 20, 0});
    EXPECT_FLOAT_EQ(child->WorldRotation(), 90);
    ExpectNear(parent->InverseTransformPoint(child->Position()), {10, 0, 0});
}

// World transforms are kept between reads: every change above an object must reach it.
TEST_F(GameObjectTest, AKeptWorldTransformFollowsEveryAncestorChange) {
    GameObject* top = engine.CreateObject("Top");
    GameObject* mid = engine.CreateObject("Mid", top);
    GameObject* leaf = engine.CreateObject("Leaf", mid);
    leaf->SetLocalPosition({10, 0, 0});
    ExpectNear(leaf->Position(), {10, 0, 0}); // read once, so it is kept
    unsigned moves = leaf->MoveCount();

    top->SetLocalPosition({100, 0, 5});
    ExpectNear(leaf->Position(), {110, 0, 5});
    mid->SetLocalScale({3, 3, 1});
    // The change is two levels up from nothing but one level above leaf: 100 + 3 * 10 = 130.
    ExpectNear(leaf->Position(), {130, 0, 5});
    ExpectNear(leaf->WorldScale(), {3, 3, 1});
    top->SetLocalRotation(90);
    ExpectNear(leaf->Position(), {100, 30, 5});
    EXPECT_FLOAT_EQ(leaf->WorldRotation(), 90);
    EXPECT_GT(leaf->MoveCount(), moves);

    GameObject* other = engine.CreateObject("Other");
    other->SetLocalPosition({-50, 0, 0});
    ExpectNear(leaf->Position(), {100, 30, 5});
    leaf->SetParent(other, KeepWorld::No);
    // KeepWorld::No keeps the local (10, 0, 0), so x is -50 + 10 = -40, and the scale and rotation
    // of the old ancestors no longer count.
    ExpectNear(leaf->Position(), {-40, 0, 0});
    leaf->SetPosition({7, 8, 0});
    ExpectNear(leaf->Position(), {7, 8, 0});
    // Setting a world position is stored as a local one: 7 - (-50) = 57.
    ExpectNear(leaf->LocalPosition(), {57, 8, 0});
}

TEST_F(GameObjectTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    GameObject* a = engine.CreateObject("A");
    a->SetLocalPosition({50, 50, 0});
    GameObject* b = engine.CreateObject("B");
    b->SetLocalPosition({-20, 10, 0});
    b->SetLocalScale({0.5f, 0.5f, 1});
    GameObject* item = engine.CreateObject("Item", a);
    item->SetLocalPosition({10, 0, 0});

    item->SetParent(b, KeepWorld::Yes);
    ExpectNear(item->Position(), {60, 50, 0});
    // The world place (60, 50) is (80, 40) away from b, and b's scale of 0.5 doubles that to (160,
    // 80).
    ExpectNear(item->LocalPosition(), {160, 80, 0});
    ExpectNear(item->WorldScale(), {1, 1, 1});

    item->SetParent(a, KeepWorld::No);
    ExpectNear(item->LocalPosition(), {160, 80, 0});
    EXPECT_EQ(item->Path(), "/A/Item");
    item->SetParent(item); // refused: no cycles
    EXPECT_EQ(item->Parent(), a);
}

TEST_F(GameObjectTest, ComponentLookupsSearchUpAndDownNearestFirst) {
    struct Marker : Component {
        explicit Marker(int id) : id(id) {}
        int id;
    };
    GameObject* root = engine.CreateObject("Root");
    root->AddComponent<Marker>(1);
    GameObject* mid = engine.CreateObject("Mid", root);
    mid->AddComponent<Marker>(2);
    GameObject* leaf = engine.CreateObject("Leaf", mid);
    GameObject* other = engine.CreateObject("Other", root);
    other->AddComponent<Marker>(3);

    EXPECT_EQ(leaf->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>()->id, 2);
    // The search downwards begins with the object itself, so root finds its own marker before
    // mid's.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 1);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 3u);
    EXPECT_EQ(engine.Find("/Root/Mid/Leaf"), leaf);
    EXPECT_EQ(engine.Find("/Root/Nope"), nullptr);
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B", a);
    GameObject* c = engine.CreateObject("C", b);
    b->SetActive(false);
    // Switching b off leaves c's own flag alone; c is inactive through b, and moving it directly
    // under a is enough to bring it back.
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    c->SetParent(a);
    EXPECT_TRUE(c->ActiveInHierarchy());
}

} // namespace
} // namespace mk::test
