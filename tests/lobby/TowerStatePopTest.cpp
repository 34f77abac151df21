// The tower detail popup: its values by level, the range widths, the use and upgrade buttons.
#include "lobby/TowerStatePop.h"
#include "lobby/BaseTowerCard.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyTestSupport.h"
#include "lobby/TowerDeck.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"

#include <array>
#include <utility>

namespace mk::test {
namespace {

class TowerStatePopTest : public LobbyTest {
protected:
    TowerStatePopTest() {
        Tap("/UI/Tabs/DeckTab");
        Seconds(2);
    }
    TowerStatePop& Pop() const { return *At(kState)->GetComponent<TowerStatePop>(); }
    BaseTowerCard& Card(int tower) const {
        return *At(kDeckPage)->GetComponent<TowerDeck>()->cardList[tower];
    }
    std::string Field(const char* name) const { return Text(std::string(kState) + "/" + name); }
    std::array<float, 3> RangeWidths() const {
        std::array<float, 3> widths{};
        for (int i = 0; i < 3; ++i) {
            widths[i] = Pop().rangeSprite[i]->Width();
        }
        return widths;
    }
    void Open(int tower) {
        Tap(CardPath(tower));
        Seconds(0.4f);
    }
};

TEST_F(TowerStatePopTest, ShowsTheTableValuesScaledByTheStoredLevel) {
    struct Case {
        int level;
        const char* levelText;
        const char* hp;
        const char* atk;
        const char* speed;
    };
    // Tower 0: health 12, power 3, one action a second.
    const Case cases[] = {
        {1, "LV.1", "12", "3", "1 s"}, {3, "LV.3", "17", "4.2", "0.7 s"}, // 16.8 is shown whole
    };
    for (const Case& c : cases) {
        Data().towerLevelList[0] = c.level;
        Open(0);
        EXPECT_EQ(Field("Level"), c.levelText);
        EXPECT_EQ(Field("Hp"), c.hp);
        EXPECT_EQ(Field("Atk"), c.atk);
        EXPECT_EQ(Field("Speed"), c.speed);
        TapBackground();
    }
    EXPECT_EQ(Field("Type"), "SHOOTER");
    EXPECT_EQ(Field("Grade"), "Normal");
    EXPECT_EQ(Field("Cost"), "4");
    EXPECT_EQ(Field("Pieces"), "PIECE : 1");
    EXPECT_EQ(Field("Ex"), "Shoots the first enemy in reach");
    EXPECT_EQ(Pop().towerFrame->SpriteName(), "Sprite_Frame_Normal");
    EXPECT_EQ(Pop().bottomIcon->SpriteName(), "Tower_Attack_Stand_00");
}

// The heading is the tower's name as its board panel and the box show it, in capitals, for
// the last towers too, whose type in the table is only a number.
TEST_F(TowerStatePopTest, ATowerThatNeverActsShowsZeroSecondsAndNamesReadInCapitals) {
    Open(4);
    EXPECT_EQ(Field("Speed"), "0 s");
    TapBackground();
    for (const auto& [tower, name] :
         {std::pair{5, "CRUSHER"}, std::pair{10, "WELL"}, std::pair{11, "COIN MAT"}}) {
        Open(tower);
        EXPECT_EQ(Field("Type"), name);
        TapBackground();
    }
}

TEST_F(TowerStatePopTest, TheRangeIsDrawnAtOneWidthUnitPerThreePointSevenFiveRangeUnits) {
    TowerData td = Data().towerDataList[0];
    td.range = 300;
    At("/LobbyController")->GetComponent<LobbyManager>()->OpenTowerState(td, false);
    EXPECT_EQ(RangeWidths(), (std::array<float, 3>{80, 80, 85}));
    Open(3); // range 620: 165.3 rounds to 165
    EXPECT_EQ(RangeWidths(), (std::array<float, 3>{165, 165, 170}));
}

// The track behind the bars is as long as the longest reach in the table (tower 3's 620,
// plus the plate's 5), whichever tower is shown, one of no reach included.
TEST_F(TowerStatePopTest, TheRangeTrackIsAsLongAsTheLongestReach) {
    LobbyManager& manager = *At("/LobbyController")->GetComponent<LobbyManager>();
    for (int tower : {3, 0, 10}) {
        SCOPED_TRACE(tower);
        manager.OpenTowerState(Data().towerDataList[static_cast<size_t>(tower)], false);
        EXPECT_FLOAT_EQ(Pop().rangeTrack->Width(), 170);
    }
}

TEST_F(TowerStatePopTest, TheUseButtonIsOnlyForACardOutsideTheDeck) {
    Open(0);
    EXPECT_FALSE(Enabled(std::string(kState) + "/UseBtn"));
    Tap(std::string(kState) + "/CloseBtn");
    Seconds(0.4f);
    EXPECT_FALSE(Active("/UI/Popups/TowerStatePop"));
    Open(9);
    EXPECT_TRUE(Enabled(std::string(kState) + "/UseBtn"));
}

TEST_F(TowerStatePopTest, UpgradesWithExactlyTheNeededPieces) {
    Data().towerCountList[9] = 2;
    Open(9);
    EXPECT_EQ(Field("UpgradePieces"), "2 / 2");
    ASSERT_TRUE(Enabled(std::string(kState) + "/UpgradeBtn"));
    Tap(std::string(kState) + "/UpgradeBtn");
    EXPECT_EQ(Data().towerLevelList[9], 2);
    EXPECT_EQ(Data().towerCountList[9], 0);
    EXPECT_EQ(writeLog->GetString("TowerLevelList"), "1|1|1|1|1|1|1|1|1|2|1|1|");
    EXPECT_EQ(Field("Level"), "LV.2");
    EXPECT_EQ(Field("Pieces"), "PIECE : 0");
    EXPECT_EQ(Field("UpgradePieces"), "0 / 3");
    EXPECT_EQ(Field("Hp"), "17"); // 14 x 1.2 = 16.8, shown whole
    EXPECT_FALSE(Enabled(std::string(kState) + "/UpgradeBtn"));
    EXPECT_EQ(Card(9).pieceText->Text(), "0 / 3");
}

TEST_F(TowerStatePopTest, TheLastLevelReadsMaxAndSpendsNothing) {
    const int last = static_cast<int>(Data().needTowerCount.size());
    Data().towerLevelList[9] = last;
    Data().towerCountList[9] = 50;
    Open(9);
    EXPECT_EQ(Field("UpgradePieces"), "MAX");
    EXPECT_FALSE(Enabled(std::string(kState) + "/UpgradeBtn"));
    Pop().ClickUpgradeButton(); // even if a tap got through
    EXPECT_EQ(Data().towerLevelList[9], last);
    EXPECT_EQ(Data().towerCountList[9], 50);
    EXPECT_EQ(Field("UpgradePieces"), "MAX");
    Card(9).SetCardState();
    EXPECT_EQ(Card(9).pieceText->Text(), "50 / MAX");
    EXPECT_FLOAT_EQ(Card(9).pieceBar->value, 1);
}

} // namespace
} // namespace mk::test
