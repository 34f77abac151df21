// The shop: coin buttons, the random box and its price, what a box gives.
#include "lobby/ShopPop.h"
#include "data/CoinFly.h"
#include "data/CountingLabel.h"
#include "lobby/BaseTowerCard.h"
#include "lobby/LobbyTestSupport.h"
#include "lobby/RandomBoxPop.h"
#include "lobby/TowerDeck.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace mk::test {
namespace {

// Buys coins and boxes on the shop page, through taps or by calling the page and controller
// directly, and checks that the data object, the store's write log and the visible labels, buttons
// and popup agree. The constructor opens the shop tab on the lobby that LobbyTest has loaded, so a
// test begins with the page in view. A box needs its coins set first, and its popup closed before
// the next case looks at it.
class ShopPopTest : public LobbyTest {
protected:
    ShopPopTest() {
        Tap("/UI/Tabs/ShopTab");
        // Tap aims at where an object is at that moment, so the page gets time to settle first.
        Seconds(2);
    }
    std::string BoxButton() const { return std::string(kShop) + "/BoxPanel/RandomBoxBtn"; }
    RandomBoxPop& Box() const {
        return *At("/UI/Popups/RandomBoxPop/Panel")->GetComponent<RandomBoxPop>();
    }
};

// The coins are stored at the tap; they fly from the button and the counter counts up to them.
TEST_F(ShopPopTest, CoinButtonsGrantTheirCoins) {
    Tap(std::string(kShop) + "/Coin500");
    Tap(std::string(kShop) + "/Coin100");
    EXPECT_EQ(Data().Coin(), 600);
    EXPECT_EQ(writeLog->GetFloat("Coin"), 600);
    EXPECT_TRUE(Enabled(BoxButton()));
    const CountingLabel& counter = *At("/UI/Coin")->GetComponent<CountingLabel>();
    EXPECT_EQ(counter.Real(), 600);
    // Only a few frames have passed since the taps, so the shown number is still on its way to
    // 600.
    EXPECT_LT(counter.Shown(), 600) << "the counter counts up";
    EXPECT_GT(static_cast<int>(At("/UI")->GetComponentsInChildren<CoinFly>().size()), 1);
    Seconds(CountingLabel::kLeadSeconds + CountingLabel::kCountSeconds + 0.05f);
    EXPECT_EQ(Text("/UI/Coin"), "600");
    // The first coin of each tap chimes as it lands.
    int chimes = 0;
    for (const auto& call : static_cast<RecordingAudioBackend&>(engine.Audio()).Calls())
        chimes += call.clip == ToString(EffectClip::CoinGain) ? 1 : 0;
    EXPECT_EQ(chimes, 2);
}

TEST_F(ShopPopTest, ABoxCostsTwoHundredCoins) {
    struct Case {
        float coins;
        bool enabled;
        float left;
    };
    // The price itself and one coin less: 200 buys and leaves 0, 199 buys nothing and stays 199.
    const Case cases[] = {{200, true, 0}, {199, false, 199}};
    for (const Case& c : cases) {
        SetCoins(c.coins);
        EXPECT_EQ(Enabled(BoxButton()), c.enabled) << c.coins;
        // A tap that reaches the shop anyway changes nothing without the coins.
        At(kShop)->GetComponent<ShopPop>()->ClickRandomBoxButton();
        EXPECT_EQ(Data().Coin(), c.left) << c.coins;
        // Disabled in both cases: after the purchase 0 coins are left, and 199 was short from the
        // start.
        EXPECT_FALSE(Enabled(BoxButton())) << c.coins;
        EXPECT_EQ(Active("/UI/Popups/RandomBoxPop"), c.enabled) << c.coins;
        // Closes the popup of the first case, or the second would find it still open.
        TapBackground();
    }
}

TEST_F(ShopPopTest, ABoxGivesOnePieceOfOneTowerAndShowsIt) {
    struct Case {
        const char* what;
        int levelBefore;
        int levelAfter;
    };
    const Case cases[] = {{"an owned tower", 3, 3}, {"a tower not owned", 0, 1}};
    engine.GetRandom().Seed(7);
    for (const Case& c : cases) {
        // Which tower comes out is not known yet, so all of them get the level of the case.
        for (int& level : Data().towerLevelList) {
            level = c.levelBefore;
        }
        SetCoins(200);
        // SetCoins wrote the coins too; without clearing the log, FirstWrite would find that write
        // instead of the purchase's.
        writeLog->writes.clear();
        Tap(BoxButton());
        const int r = Box().TowerShown();
        // The coins are taken before the piece is stored.
        ASSERT_GE(writeLog->FirstWrite("Coin"), 0) << c.what;
        ASSERT_GE(writeLog->FirstWrite("TowerCountList"), 0) << c.what;
        // A key never written gives -1, which would pass this comparison, so both positions are
        // asserted first.
        EXPECT_LT(writeLog->FirstWrite("Coin"), writeLog->FirstWrite("TowerCountList")) << c.what;
        ASSERT_GE(r, 0) << c.what;
        EXPECT_EQ(Data().Coin(), 0) << c.what;
        EXPECT_EQ(Data().towerLevelList[r], c.levelAfter) << c.what;
        EXPECT_EQ(Pops().openPopNum, static_cast<int>(LobbyPopup::RandomBoxPop)) << c.what;
        EXPECT_EQ(Text("/UI/Popups/RandomBoxPop/Panel/GetText"), "X 1") << c.what;
        const TowerData& td = Data().towerDataList[r];
        EXPECT_EQ(Box().towerFrame->SpriteName(), "Sprite_Frame_" + ToString(td.towerGrade));
        // The card shows the new count at once; the collection count waits for the next visit.
        const auto& card = *At(kDeckPage)->GetComponent<TowerDeck>()->cardList[r];
        EXPECT_EQ(card.pieceText->Text(), std::to_string(Data().towerCountList[r]) + " / " +
                                              std::to_string(Data().ReturnNeedTowerCount(r)))
            << c.what;
        EXPECT_EQ(Text(std::string(kContent) + "/CollectionText"), "12 / 12");
        Tap("/UI/Popups/RandomBoxPop/Panel/CloseBtn");
        Seconds(0.4f);
        EXPECT_FALSE(Active("/UI/Popups/RandomBoxPop")) << c.what;
    }
}

TEST_F(ShopPopTest, EveryTowerCanComeOutOfABox) {
    std::vector<int> pieces = Data().towerCountList;
    // 24000 coins pay for exactly 120 boxes, so the sums below must come to 120 pieces and 0
    // coins.
    SetCoins(200 * 120);
    for (int i = 0; i < 120; ++i) {
        Controller().CallRandomBox();
    }
    int total = 0;
    for (int t = 0; t < 12; ++t) {
        EXPECT_GT(Data().towerCountList[t], pieces[t]) << "tower " << t << " never drawn";
        total += Data().towerCountList[t] - pieces[t];
    }
    EXPECT_EQ(total, 120);
    EXPECT_EQ(Data().Coin(), 0);
}

} // namespace
} // namespace mk::test
