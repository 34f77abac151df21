// The ribbon that says progress cannot be saved: shown while the data object's store has a
// fault, in the player's words, and hidden again once it has none.
#include "DataTestSupport.h"

#include "app/SceneDump.h"
#include "data/StoreFaultBanner.h"
#include "platform/ui/Label.h"

#include <nlohmann/json.hpp>

namespace mk::test {
namespace {

// Words gets the whole fault, yet each expected text is matched exactly, so the words may depend
// on the kind alone. A cause of "a cause" that leaked into the ribbon would fail the comparison.
TEST(StoreFaultBannerTest, EachFaultHasPlainWords) {
    using K = StoreFault::Kind;
    const std::pair<K, const char*> cases[] = {
        {K::None, ""},
        {K::DiskFull, "Progress cannot be saved: the disk is full"},
        {K::ReadOnly, "Progress cannot be saved: the data folder is read-only"},
        {K::NotAFile, "Progress cannot be saved: a folder stands where the save file goes"},
        {K::InUse, "MergeKeep is already open on this data folder"},
        {K::OtherWriter, "MergeKeep is open in another tab; progress is saved there"},
        {K::Other, "Progress cannot be saved"},
    };
    // The None row also carries a cause and must still give empty words: without a fault there is
    // nothing to tell the player.
    for (const auto& [kind, words] : cases) {
        EXPECT_EQ(StoreFaultBanner::Words({kind, "a cause"}), words);
    }
}

class StoreFaultBannerShown : public DataTest {};

TEST_F(StoreFaultBannerShown, ShowsWhileTheStoreHasAFault) {
    StartUp();
    // Make has to come before the lookup by path, because it gives the new object the Text and
    // Panel children found below.
    StoreFaultBanner* banner = StoreFaultBanner::Make(*engine.CreateObject("StoreFault"));
    GameObject* text = engine.Find("/StoreFault/Text");
    ASSERT_NE(text, nullptr);
    Frame();
    EXPECT_FALSE(text->ActiveInHierarchy()) << "no fault, no ribbon";
    // The banner is not told of the fault. It has to notice it from the store, so a frame runs
    // between the change and the checks.
    store.BlockWrites({StoreFault::Kind::OtherWriter, "the page says so"});
    Frame();
    EXPECT_TRUE(text->ActiveInHierarchy());
    EXPECT_TRUE(engine.Find("/StoreFault/Panel")->ActiveInHierarchy());
    EXPECT_EQ(banner->text.Get()->Text(), StoreFaultBanner::Words(store.Fault()));
    // The dump has to carry the same words as the label, under the banner's own state.
    EXPECT_EQ(SceneDump::Object(banner->Owner())["state"]["words"],
              "MergeKeep is open in another tab; progress is saved there");
}

} // namespace
} // namespace mk::test
