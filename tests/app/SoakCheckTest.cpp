#include "app/SoakCheck.h"
#include "data/DataTestSupport.h"
#include "data/GameEnums.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mk {
namespace {

class SoakCheckTest : public test::DataTest {};

constexpr int kOpen = static_cast<int>(StageState::Open);
constexpr int kClear = static_cast<int>(StageState::Clear);

// Freshly started and after writes of every kind, the store reads back as memory holds it; the
// first stage of the first chapter is Open in memory while the store still says Lock.
TEST_F(SoakCheckTest, StoredProgressAgreesAfterStartUpAndWrites) {
    DataManager& data = StartUp();
    ASSERT_EQ(data.clearStageDic[0][0], kOpen);
    ASSERT_EQ(Stored(DataManager::ClearStageKey(0)).substr(0, 2), "0|");
    EXPECT_EQ(SoakCheck::ProgressMismatch(data, store), "");

    data.StageClear();
    data.GetTower(3);
    data.ChangeDeckTowerNum(2, 7);
    data.SetBaseTowerLevel(4);
    EXPECT_EQ(Stored(DataManager::ClearStageKey(0)).substr(0, 4), "2|1|");
    EXPECT_EQ(SoakCheck::ProgressMismatch(data, store), "");
}

// Every part of the progress is compared: a change on either side is named with both values.
// The reread store is a copy of the game's, so a scalar can differ from what the game reads.
TEST_F(SoakCheckTest, ADifferenceOnEitherSideIsNamed) {
    struct Case {
        const char* what;
        std::function<void(DataManager&, PrefsStore&)> change;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"level in memory", [](DataManager& d, PrefsStore&) { d.towerLevelList[2] = 5; },
         "TowerLevelList reads back \"1|1|1|"},
        {"pieces damaged in the store",
         [](DataManager&, PrefsStore& s) { s.SetString("TowerCountList", "1|x|"); },
         "TowerCountList does not read back (damaged)"},
        {"deck in memory", [](DataManager& d, PrefsStore&) { d.deckTowerNumDic[1][0] = 9; },
         "DeckTowerNum1 reads back \"0|1|2|3|4|5|6|7|\" while memory holds \"9|1|"},
        {"second chapter opened only in memory",
         [](DataManager& d, PrefsStore&) { d.clearStageDic[1][0] = kOpen; },
         "ClearStage_Chapter1 reads back \"0|"},
        {"a later stage of the first chapter",
         [](DataManager& d, PrefsStore&) { d.clearStageDic[0][1] = kClear; },
         "ClearStage_Chapter0 reads back"},
        {"coins in the store", [](DataManager&, PrefsStore& s) { s.SetFloat("Coin", 250); },
         "Coin reads back 250.000000 while the game reads 0.000000"},
        {"best chapter in the store",
         [](DataManager&, PrefsStore& s) { s.SetInt("BestChapter", 2); },
         "BestChapter reads back 2 while the game reads 0"},
    };
    DataManager& data = StartUp();
    const std::vector<int> levels = data.towerLevelList;
    const auto decks = data.deckTowerNumDic;
    const auto stages = data.clearStageDic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CountingPrefsStore reread = store;
        c.change(data, reread);
        EXPECT_EQ(SoakCheck::ProgressMismatch(data, reread).rfind(c.expected, 0), 0u)
            << SoakCheck::ProgressMismatch(data, reread);
        data.towerLevelList = levels;
        data.deckTowerNumDic = decks;
        data.clearStageDic = stages;
    }
}

} // namespace
} // namespace mk
