// What the page asks of the game: saves for its figures, and the cover of its hint to turn a
// phone held sideways.
#include "app/PageBridge.h"

#include "data/DataManager.h"
#include "platform/EngineHarness.h"
#include "platform/PrefsTestSupport.h"
#include "platform/store/FileSync.h"
#include "platform/store/SqlitePrefsStore.h"
#include "scenes/PreLoaderScene.h"

#include <filesystem>
#include <memory>

namespace mk::test {
namespace {

class PageBridgeTest : public EngineHarness {};

// The figures time saves as a player's actions make them: each one its own commit, of a value
// that changed (an unchanged one would write no page of the store).
TEST_F(PageBridgeTest, EachSaveForTheFiguresIsACommitOfAChangedNumber) {
    EXPECT_EQ(PageBridge::SaveAgain(3), 0) << "no data object: no save";
    engine.GetResources().SetRoot(std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources");
    TempFolder folder;
    BuildPreLoaderSceneWithStore(engine, std::make_unique<SqlitePrefsStore>(folder.Path()));
    Frames(1);
    ASSERT_NE(DataManager::instance, nullptr);
    const uint64_t before = FileSync::Commits();
    EXPECT_EQ(PageBridge::SaveAgain(25), 25);
    EXPECT_EQ(FileSync::Commits(), before + 25);
    EXPECT_EQ(DataManager::instance->Prefs().GetInt(PageBridge::kSaveFigureKey), 25);
    EXPECT_EQ(PageBridge::SaveAgain(5), 5);
    EXPECT_EQ(DataManager::instance->Prefs().GetInt(PageBridge::kSaveFigureKey), 30);
}

// Covered as the phone turns: the game loses the focus for a frame, and a finger held on the
// board is cancelled, so letting go later is no tap.
TEST_F(PageBridgeTest, CoverLosesTheFocusAndCancelsAHeldFinger) {
    Input& input = engine.GetInput();
    input.PushTouchDown(3, {120, 400});
    Frames(1);
    ASSERT_NE(input.FindTouch(3), nullptr);
    EXPECT_FALSE(input.FocusLost());

    PageBridge::CoverGame(engine);
    Frames(1);
    EXPECT_TRUE(input.FocusLost());
    ASSERT_NE(input.FindTouch(3), nullptr);
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Canceled);

    input.PushTouchUp(3, {120, 400});
    Frames(1);
    EXPECT_EQ(input.FindTouch(3), nullptr) << "the finger let go after the cover became a touch";
    EXPECT_FALSE(input.FocusLost());
}

} // namespace
} // namespace mk::test
