// The lobby scene as authored: every picture it names is one the art book draws.
#include "battle/FirstBattleGuide.h"
#include "data/SoundManager.h"
#include "lobby/LobbyTestSupport.h"
#include "media/ArtBook.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"

#include <set>

namespace mk::test {
namespace {

class LobbySceneTest : public LobbyTest {};

TEST_F(LobbySceneTest, EveryPictureOfTheLobbyIsInTheArtBook) {
    // Fill the popups once so the pictures set by code are there too.
    Controller().CallTowerState(Data().towerDataList[0], false);
    SetCoins(200);
    Controller().CallRandomBox();
    Seconds(0.5f);

    const ArtBook book(engine.GetResources().Root() / "art");
    std::set<std::string> names;
    for (GameObject* root : engine.Tree().Roots()) {
        for (const Sprite* sprite : root->GetComponentsInChildren<Sprite>()) {
            names.insert(sprite->SpriteName());
        }
        for (const ProgressBar* bar : root->GetComponentsInChildren<ProgressBar>()) {
            names.insert(bar->backgroundSprite);
            names.insert(bar->foregroundSprite);
        }
    }
    names.erase("");
    EXPECT_GT(names.size(), 30u);
    for (const std::string& name : names) {
        EXPECT_TRUE(book.Has(name)) << name;
        EXPECT_TRUE(book.Svg(name).has_value()) << name;
    }
}

// The options popup shows the stored sound settings, and the music has a switch of its own
// beside the effects switch.
TEST_F(LobbySceneTest, TheOptionsShowTheStoredSoundSettingsAndMusicHasItsOwnSwitch) {
    const std::string panel = "/UI/Popups/OptionPop/Panel/";
    const SoundManager& sound = *Data().soundManager;
    EXPECT_TRUE(sound.MusicPlaying()) << "a fresh store plays the tune";
    Controller().CallOptionPop();
    Seconds(0.5f);
    EXPECT_TRUE(Active(panel + "SoundOn"));
    EXPECT_TRUE(Active(panel + "MusicOn"));
    Tap(panel + "MusicOn");
    EXPECT_TRUE(sound.MuteCheckMusic());
    EXPECT_FALSE(sound.MuteCheckFx());
    EXPECT_FALSE(sound.MusicPlaying());
    EXPECT_TRUE(Active(panel + "MusicOff"));
    EXPECT_FALSE(Active(panel + "MusicOn"));
    EXPECT_TRUE(Active(panel + "SoundOn"));

    // A new lobby shows what is stored.
    ReloadLobby();
    Controller().CallOptionPop();
    Seconds(0.5f);
    EXPECT_TRUE(Active(panel + "MusicOff"));
    EXPECT_TRUE(Active(panel + "SoundOn"));

    // The guide's button forgets how far the first battle's guide got.
    Data().Prefs().SetInt(FirstBattleGuide::kShownKey, 1);
    Data().Prefs().SetInt(FirstBattleGuide::kStepKey, 3);
    ASSERT_FALSE(FirstBattleGuide::IsNeeded());
    Tap(panel + "TutorialBtn");
    EXPECT_TRUE(FirstBattleGuide::IsNeeded());
    EXPECT_EQ(Data().Prefs().GetInt(FirstBattleGuide::kStepKey, -1), 0);
}

} // namespace
} // namespace mk::test
