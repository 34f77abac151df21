/*
 * Checks the home tower on a test board: its starting health and income, the elixir it pays every
 * second, its four paid upgrades and the fail popup after it falls. Upgrades go through the
 * manager, and the tests then read the home's fields and labels, the two price labels and the
 * button to see that they agree. Each test calls ChooseHome before it uses the home, which is
 * inactive until then. Where time matters, a test runs frames of 0.02 s by hand.
 */
#include "towers/MainTower.h"

#include "HandBoard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

namespace mk::test {
namespace {

class MainTowerTest : public HandBoard {
protected:
    Label* Price(int i) const { return upgrade.costText[static_cast<size_t>(i)]; }
    bool ButtonShown() const { return upgrade.button->ActiveSelf(); }
    // Upgrades the home as the button does, with the elixir it needs.
    void Upgrade() {
        // The price is read afresh on each call, since it rises with every upgrade.
        SetElixir(static_cast<float>(manager->NextLevelCost()));
        manager->BaseTowerLevelUp();
    }
};

TEST_F(MainTowerTest, StartsFromTheLobbyHomeLevelAndTheHomeRecord) {
    ChooseHome();
    struct Case {
        int lobbyLevel;
        float health;
        int elixirPerSecond;
        const char* perSecondText;
    };
    // Both cases run on the same home, so the second InitBaseTowerData must replace the first
    // one's values: lobby level 2 gives 30 health, not 20 + 30. The battle level and price start
    // at LV.1 and 20 for either lobby level.
    for (const Case& c : {Case{1, 20, 3, "3 / s"}, Case{2, 30, 4, "4 / s"}}) {
        SCOPED_TRACE(c.lobbyLevel);
        data->SetBaseTowerLevel(c.lobbyLevel);
        Home()->InitBaseTowerData();
        EXPECT_FLOAT_EQ(Home()->towerMaxHp, c.health);
        EXPECT_FLOAT_EQ(Home()->towerHP, c.health);
        EXPECT_FLOAT_EQ(Home()->GetPower(), static_cast<float>(c.elixirPerSecond));
        EXPECT_FLOAT_EQ(Home()->GetSpeed(), 1);
        EXPECT_EQ(Home()->elixirText->Text(), c.perSecondText);
        EXPECT_EQ(Home()->upCost, 20);
        EXPECT_EQ(Price(0)->Text(), "20");
        EXPECT_EQ(Price(1)->Text(), "20");
        EXPECT_EQ(Home()->levelText[1]->Text(), "LV.1");
    }
}

TEST_F(MainTowerTest, StaysHiddenUntilTheHomeIsChosenAndThenAddsItsPowerEverySecond) {
    EXPECT_FALSE(homes[0]->home_->ActiveSelf());
    ChooseHome();
    ASSERT_NE(Home(), nullptr);
    EXPECT_FLOAT_EQ(Home()->towerHP, 20);
    const float before = Elixir();
    // 49 frames make 0.98 s; the two after them reach 1.02 s, so exactly one payment of 3 falls in
    // between.
    for (int i = 0; i < 49; ++i)
        engine.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(Elixir(), before); // not yet a whole second
    for (int i = 0; i < 2; ++i)
        engine.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(Elixir(), before + 3);
}

// One level on the home, "LV.n" under it: a bare badge beside it as well read twice.
TEST_F(MainTowerTest, ShowsItsLevelOnce) {
    ChooseHome();
    Upgrade();
    int shown = 0;
    // Whole texts are compared, so a price or a health number that merely contains a 2 is not
    // counted.
    for (const Label* label : Home()->Owner().GetComponentsInChildren<Label>())
        if (label->Text() == "2" || label->Text() == "LV.2")
            ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Home()->levelText[1]->Text(), "LV.2");
}

TEST_F(MainTowerTest, FourUpgradesAddFiftyHealthAndMoreElixirEachUpToMax) {
    ChooseHome();
    // Hurt first, to show that an upgrade adds 50 to both maximum and current health: 20 becomes
    // 70 and 15 becomes 65, so the missing 5 stays missing.
    Home()->ChangeHealth(-5);
    Upgrade();
    EXPECT_FLOAT_EQ(Home()->towerMaxHp, 70);
    EXPECT_FLOAT_EQ(Home()->towerHP, 65);
    EXPECT_EQ(Home()->mergeLevel, 1);
    EXPECT_EQ(Home()->levelText[1]->Text(), "LV.2");
    EXPECT_EQ(Home()->mergeIcon->SpriteName(), "Tower_Base_01");
    EXPECT_EQ(Home()->elixirText->Text(), "4 / s");
    EXPECT_EQ(Home()->upCost, 80);
    EXPECT_EQ(Price(0)->Text(), "80");

    struct Step {
        int upCost;
        int perSecond;
    };
    // Prices are 20 times the square of mergeLevel + 1 (80, 180, 320), and power grows by one more
    // each time: 3, 4, 6, 9, 13.
    for (const Step& s : {Step{180, 6}, Step{320, 9}}) {
        Upgrade();
        EXPECT_EQ(Home()->upCost, s.upCost);
        EXPECT_FLOAT_EQ(Home()->GetPower(), static_cast<float>(s.perSecond));
    }
    Upgrade();
    EXPECT_EQ(Home()->mergeLevel, 4);
    EXPECT_EQ(manager->baseTowerLevel, 4);
    EXPECT_FLOAT_EQ(Home()->GetPower(), 13);
    EXPECT_FLOAT_EQ(Home()->towerMaxHp, 220);
    EXPECT_EQ(Price(0)->Text(), "MAX");
    EXPECT_EQ(Price(1)->Text(), "MAX");
    SetElixir(100000);
    EXPECT_FALSE(ButtonShown());
    // Four upgrades are all there is, even for a direct call with elixir to spare.
    manager->BaseTowerLevelUp();
    EXPECT_EQ(manager->baseTowerLevel, 4);
    EXPECT_EQ(Home()->mergeLevel, 4);
    EXPECT_FLOAT_EQ(Elixir(), 100000);
    EXPECT_EQ(Home()->mergeIcon->SpriteName(), "Tower_Base_04");
}

TEST_F(MainTowerTest, TheButtonShowsOnlyWhenTheElixirCoversThePrice) {
    ChooseHome();
    Upgrade();
    // One upgrade has made the price 80, so elixir equal to the price is enough.
    SetElixir(79);
    EXPECT_FALSE(ButtonShown());
    SetElixir(80);
    EXPECT_TRUE(ButtonShown());
    // The price label beside the button is shown either way.
    SetElixir(0);
    EXPECT_TRUE(Price(1)->Owner().ActiveInHierarchy());
}

TEST_F(MainTowerTest, TheFailPopupOpensOneSecondAfterTheHomeFalls) {
    ChooseHome();
    Home()->ChangeHealth(-20);
    EXPECT_FLOAT_EQ(Home()->towerHP, 0);
    EXPECT_TRUE(Home()->Owner().ActiveInHierarchy()); // the home is not removed
    // 45 frames are 0.9 s and ten more make 1.1 s, which brackets the one second delay.
    for (int i = 0; i < 45; ++i)
        engine.RunFrame(0.02f);
    EXPECT_FALSE(popupManager->IsShown(static_cast<int>(IngamePop::FailResultPop)));
    for (int i = 0; i < 10; ++i)
        engine.RunFrame(0.02f);
    EXPECT_TRUE(popupManager->IsShown(static_cast<int>(IngamePop::FailResultPop)));
    EXPECT_EQ(popupManager->openPopNum, static_cast<int>(IngamePop::FailResultPop));
}

} // namespace
} // namespace mk::test
