// Numbered tiles dragged onto each other through the interface.
#include "data/MergeManager.h"
#include "data/BaseMerge.h"
#include "platform/ui/Label.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiHarness.h"

namespace mk::test {
namespace {

class MergeManagerTest : public UiHarness {
protected:
    MergeManagerTest() { manager = engine.CreateObject("Merges")->AddComponent<MergeManager>(); }

    // Tiles are 80 wide and all sit at y 0, so centres at -150 and 150 leave a gap of 220 and only
    // a drag brings them together. The number and label are set before the first frame, after
    // which the tests read the text.
    BaseMerge* Tile(const char* name, float x, int idx) {
        GameObject* o = Box(name, x, 0, 80, 80);
        auto* tween = o->AddComponent<TweenScale>();
        tween->from = {1.3f, 1.3f, 1};
        tween->duration = 0.2f;
        Label* label = engine.CreateObject("Number", o)->AddComponent<Label>();
        auto* tile = o->AddComponent<BaseMerge>();
        tile->idx = idx;
        tile->label_ = label;
        return tile;
    }
    // The press starts at the tile's present x, so a second drop still grips the tile wherever the
    // first one left it.
    void DropOn(BaseMerge* dragged, Vector2 at) {
        DragFinger(Screen(dragged->Owner().Position().x, 0), at);
    }

    MergeManager* manager = nullptr;
};

TEST_F(MergeManagerTest, NewestManagerTakesThePlaceAndItsEndClearsIt) {
    EXPECT_EQ(MergeManager::instance, manager);
    MergeManager* next = engine.CreateObject("NextMerges")->AddComponent<MergeManager>();
    EXPECT_EQ(MergeManager::instance, next);
    // Destruction takes effect during the next frame, hence the frame before the check. The dying
    // manager may clear the instance only while it is the instance itself.
    engine.Destroy(&manager->Owner());
    Frames(1);
    EXPECT_EQ(MergeManager::instance, next) << "the older one's end leaves the newer in place";
    engine.Destroy(&next->Owner());
    Frames(1);
    EXPECT_EQ(MergeManager::instance, nullptr);
}

TEST_F(MergeManagerTest, EqualNumbersMergeIntoOneTileOneHigher) {
    BaseMerge* dragged = Tile("A", -150, 3);
    BaseMerge* target = Tile("B", 150, 3);
    Frames(1);
    EXPECT_EQ(target->label_->Text(), "3");
    EXPECT_EQ(manager->ReturnMerge(&target->Owner()), target);
    // The merge destroys this object, so the raw pointer must not be used after the drop; the Ref
    // turns false instead.
    Ref<GameObject> draggedObject(&dragged->Owner());
    DropOn(dragged, Screen(150, 0));
    EXPECT_FALSE(draggedObject) << "the dropped tile is gone";
    EXPECT_EQ(target->idx, 4);
    EXPECT_EQ(target->label_->Text(), "4");
    EXPECT_TRUE(target->Owner().GetComponent<TweenScale>()->IsPlaying());
}

TEST_F(MergeManagerTest, DifferentNumbersOrEmptySpaceMergeNothing) {
    BaseMerge* dragged = Tile("A", -150, 3);
    BaseMerge* other = Tile("B", 150, 4);
    Frames(1);
    DropOn(dragged, Screen(150, 0));
    DropOn(dragged, Screen(0, 300)); // nothing there
    Frames(1);
    EXPECT_TRUE(dragged->Owner().ActiveSelf());
    EXPECT_EQ(dragged->idx, 3);
    EXPECT_EQ(other->idx, 4);
    EXPECT_FALSE(other->Owner().GetComponent<TweenScale>()->IsPlaying());
    // An object that carries no tile gives null, so a drop on something else can be told from a
    // drop on a tile.
    EXPECT_EQ(manager->ReturnMerge(engine.Find("/UICamera")), nullptr);
}

TEST_F(MergeManagerTest, ObjectRegisteredTwiceIsRaisedTwice) {
    BaseMerge* dragged = Tile("A", -150, 2);
    BaseMerge* target = Tile("B", 150, 2);
    Frames(1);
    // The tile is registered already, so this makes a second entry for the same object. The drop
    // raises the number once for each entry: 2 + 1 + 1 = 4.
    manager->InitMerge(target, &target->Owner());
    DropOn(dragged, Screen(150, 0));
    EXPECT_EQ(target->idx, 4);
}

} // namespace
} // namespace mk::test
