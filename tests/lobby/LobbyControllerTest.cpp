// The lobby as a whole: its start, the bottom tabs and starting a stage.
#include "data/CoinFly.h"
#include "data/CountingLabel.h"
#include "data/SoundManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyTestSupport.h"
#include "lobby/TowerDeck.h"
#include "platform/core/NumberText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"

namespace mk::test {
namespace {

// These tests run the whole lobby scene: taps and simulated seconds go in, and the scene index,
// active objects, label texts and stored data are checked. Popups, page slides and the coin count
// take time, so a test advances the clock with Seconds() before checking their end state. The
// accessors look their component up on every call, so no reference is kept across a ReloadLobby().
class LobbyControllerTest : public LobbyTest {
protected:
    ScrollView& CenterScroll() const { return *At("/UI/CenterScroll")->GetComponent<ScrollView>(); }
    ScrollView& TowerScroll() const {
        return *At(std::string(kDeckPage) + "/TowerScroll")->GetComponent<ScrollView>();
    }
    TowerDeck& Deck() const { return *At(kDeckPage)->GetComponent<TowerDeck>(); }
};

TEST_F(LobbyControllerTest, StartsWithTheClockRunningAndTheCoinsShown) {
    ASSERT_EQ(engine.Scenes().CurrentIndex(), kLobbySceneIndex);
    Data().SetCoin(250);
    engine.GetTime().timeScale = 0; // as a paused battle leaves it
    ReloadLobby();
    EXPECT_EQ(engine.GetTime().timeScale, 1);
    EXPECT_EQ(Text("/UI/Coin"), "250");
    EXPECT_TRUE(Enabled(std::string(kShop) + "/BoxPanel/RandomBoxBtn"));
    EXPECT_TRUE(Enabled(std::string(kContent) + "/HomePanel/UpgradeBtn"));
}

// Back from a won battle, the clear's coins (stored at the clear) fly in and the counter counts
// them in from what the player had; the next visit shows the coins at once.
TEST_F(LobbyControllerTest, AClearsCoinsAreCountedInOnTheReturnToTheLobby) {
    Data().SetCoin(250);
    Data().selectChapter = 0;
    Data().selectStage = 0;
    const DataManager::ClearResult clear = Data().StageClear(3);
    ASSERT_TRUE(clear.stored);
    // Without a coin gain the counter would have nothing to count, and the checks below would
    // prove nothing.
    ASSERT_GT(clear.coins, 0);
    const float total = 250.0f + static_cast<float>(clear.coins);
    ReloadLobby();
    const CountingLabel& counter = *At("/UI/Coin")->GetComponent<CountingLabel>();
    // The counter holds the full total from the start and only its text lags: just after the
    // reload it still reads 250.
    EXPECT_EQ(counter.Real(), total);
    EXPECT_EQ(Text("/UI/Coin"), "250");
    EXPECT_FALSE(At("/UI")->GetComponentsInChildren<CoinFly>().empty());
    // The lead and the count have to pass in full; the extra 0.05 seconds keeps the check clear of
    // the last counting frame.
    Seconds(CountingLabel::kLeadSeconds + CountingLabel::kCountSeconds + 0.05f);
    EXPECT_EQ(Text("/UI/Coin"), NumberText::FormatGeneral(total));

    ReloadLobby();
    EXPECT_EQ(Text("/UI/Coin"), NumberText::FormatGeneral(total)) << "counted in once";
    EXPECT_FALSE(At("/UI/Coin")->GetComponent<CountingLabel>()->IsCounting());
}

TEST_F(LobbyControllerTest, TabsBringTheirPageIntoViewAndEndAPendingChange) {
    Tap("/UI/Tabs/ShopTab");
    // The page slides into place, so it gets two seconds to settle and is then compared within one
    // unit.
    Seconds(2);
    EXPECT_NEAR(At("/UI/CenterScroll/Pages")->LocalPosition().x, 1500, 1);

    Tap("/UI/Tabs/DeckTab");
    Seconds(2);
    EXPECT_NEAR(At("/UI/CenterScroll/Pages")->LocalPosition().x, -1500, 1);

    // Another tab while a change is pending only cancels it; nothing is stored.
    const std::string deckBefore = writeLog->GetString("DeckTowerNum0");
    ChooseForDeck(9);
    // This proves that a change is pending; otherwise the cancel checks below could pass without
    // anything being cancelled.
    ASSERT_EQ(Deck().changeCardNum, 9);
    Tap("/UI/Tabs/BattleTab");
    // A value of -1 means no card is waiting for a place in the deck.
    EXPECT_EQ(Deck().changeCardNum, -1);
    EXPECT_FALSE(Active(std::string(kDeckPage) + "/ChangePanel"));
    EXPECT_NE(engine.Find(std::string(kContent) + "/Grid/Card_09"), nullptr);
    EXPECT_EQ(writeLog->GetString("DeckTowerNum0"), deckBefore);

    // The deck tab also scrolls the page back to its start (made taller than its view here,
    // as a longer collection would make it).
    GameObject* filler = engine.CreateObject("Filler", At(kContent));
    filler->SetLocalPosition({0, -2000, 0});
    filler->AddComponent<Sprite>()->size = {100, 100};
    Deck().MoveTowerScroll(1);
    // The page must really be away from its start (0 is the start, 1 the end), or the final check
    // for 0 would pass without any scrolling.
    ASSERT_GT(TowerScroll().ScrollFraction(ScrollView::Axis::Y), 0.9f);
    ChooseForDeck(10);
    Tap("/UI/Tabs/DeckTab");
    EXPECT_EQ(Deck().changeCardNum, -1);
    EXPECT_NE(engine.Find(std::string(kContent) + "/Grid/Card_10"), nullptr);
    EXPECT_FLOAT_EQ(TowerScroll().ScrollFraction(ScrollView::Axis::Y), 0);
}

TEST_F(LobbyControllerTest, TheOptionPopupSwitchesSoundEffects) {
    const std::string pop = "/UI/Popups/OptionPop/Panel";
    Tap("/UI/TopBar/OptionBtn");
    Seconds(0.4f);
    EXPECT_EQ(Pops().openPopNum, static_cast<int>(LobbyPopup::OptionPop));
    EXPECT_TRUE(Active(pop + "/SoundOn"));
    EXPECT_FALSE(Active(pop + "/SoundOff"));
    // The button on show tells the current state, so tapping SoundOn turns the effects off and
    // swaps in SoundOff.
    Tap(pop + "/SoundOn");
    EXPECT_TRUE(Data().soundManager->MuteCheckFx());
    EXPECT_TRUE(Active(pop + "/SoundOff"));
    EXPECT_FALSE(Active(pop + "/SoundOn"));
    Tap(pop + "/CloseBtn");
    Seconds(0.4f);
    EXPECT_FALSE(Active("/UI/Popups/OptionPop"));
    // A later visit shows the stored setting.
    ReloadLobby();
    Tap("/UI/TopBar/OptionBtn");
    Seconds(0.4f);
    EXPECT_TRUE(Active(pop + "/SoundOff"));
    EXPECT_FALSE(Active(pop + "/SoundOn"));
}

TEST_F(LobbyControllerTest, TheBackKeyClosesThePopupButNotTheLoadingOne) {
    Tap("/UI/TopBar/OptionBtn");
    Seconds(0.4f);
    engine.GetInput().PushBack();
    Seconds(0.4f);
    EXPECT_FALSE(Active("/UI/Popups/OptionPop"));
    // With nothing open the key does nothing.
    engine.GetInput().PushBack();
    Seconds(0.1f);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), kLobbySceneIndex);

    Tap(std::string(kChapters) + "/Chapter1/Stage1");
    engine.GetInput().PushBack();
    Seconds(0.5f);
    EXPECT_TRUE(Active("/UI/Popups/LoadingPop"));
    // With the 0.5 seconds above this makes 2.2, past the two-second loading wait, so the battle
    // must start despite the back key.
    Seconds(1.7f);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), kIngameSceneIndex);
}

TEST_F(LobbyControllerTest, AStageButtonShowsTheLoadingPopupAndTheBattleTwoSecondsLater) {
    Tap(std::string(kChapters) + "/Chapter1/Stage1");
    EXPECT_EQ(Pops().openPopNum, static_cast<int>(LobbyPopup::LoadingPop));
    EXPECT_EQ(Data().selectStage, 0);
    // The waves are read at the tap itself, before the scene changes.
    EXPECT_FALSE(Data().waveDatatList.empty());
    // The checks at 1.9 and 2.1 seconds bracket the two-second wait: still the lobby at the first,
    // the battle at the second.
    Seconds(1.9f);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), kLobbySceneIndex);
    EXPECT_TRUE(Active("/UI/Popups/LoadingPop"));
    Seconds(0.2f);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), kIngameSceneIndex);
}

TEST_F(LobbyControllerTest, ALockedStageTakesNoTap) {
    Tap(std::string(kChapters) + "/Chapter1/Stage2");
    // This is longer than the two-second loading wait, so a stage started by mistake would have
    // changed the scene by now.
    Seconds(2.5f);
    EXPECT_EQ(Pops().openPopNum, -1);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), kLobbySceneIndex);
}

TEST_F(LobbyControllerTest, AStageWithoutWavesStaysInTheLobby) {
    // No button is tapped here: the controller is called directly with a stage that has no text,
    // so the wave list ends up empty and neither the popup nor the battle may follow.
    Controller().ClickStageButton(12); // no such stage text
    EXPECT_TRUE(Data().waveDatatList.empty());
    Seconds(2.5f);
    EXPECT_FALSE(Active("/UI/Popups/LoadingPop"));
    EXPECT_EQ(engine.Scenes().CurrentIndex(), kLobbySceneIndex);
}

TEST_F(LobbyControllerTest, TheStageStartedBelongsToTheChapterOnShow) {
    // Chapters 2 and 3 reached, their first stages open.
    Data().SetBestChapter(2);
    Data().clearStageDic[1][0] = static_cast<int>(StageState::Clear);
    Data().clearStageDic[1][1] = static_cast<int>(StageState::Open);
    Data().clearStageDic[2][0] = static_cast<int>(StageState::Open);
    ReloadLobby();
    EXPECT_EQ(Data().selectChapter, 2);
    // The taps go from chapter index 2 to 1, to 0 and back to 1. The chapter on show then differs
    // from both the best chapter, 2, and the first, 0, so starting a stage from either of those
    // would be noticed.
    Tap(std::string(kChapters) + "/PrevBtn");
    Tap(std::string(kChapters) + "/PrevBtn");
    Tap(std::string(kChapters) + "/NextBtn");
    EXPECT_EQ(Data().selectChapter, 1);
    Tap(std::string(kChapters) + "/Chapter2/Stage2");
    // The names count from 1, so Chapter2/Stage2 is chapter index 1 and stage index 1.
    EXPECT_EQ(Data().PlayingChapter(), 1);
    EXPECT_EQ(Data().PlayingStage(), 1);
    Seconds(2.1f);
    EXPECT_EQ(engine.Scenes().CurrentIndex(), kIngameSceneIndex);
}

} // namespace
} // namespace mk::test
