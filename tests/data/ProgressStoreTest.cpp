// The player's progress: start-up from the store, list growth and padding, pieces and
// upgrades, decks, stage clears and the step to the next stage, damaged stored lists.
#include "DataTestSupport.h"

#include "platform/SecurePrefs.h"

#include <vector>

namespace mk::test {
namespace {

using V = std::vector<int>;
// These are the numbers as stored in the ClearStage lists, written out here so that the tests
// compare with the stored form and not with the enumeration.
constexpr int kLock = 0;
constexpr int kOpen = 1;
constexpr int kClear = 2;

class ProgressStore : public DataTest {};

TEST_F(ProgressStore, FreshStoreStartUp) {
    StartUp();
    ASSERT_FALSE(dm->StartUpFailed()) << dm->StartUpError();
    // The table has 12 rows, so both lists get 12 entries; a new player owns one piece of each
    // tower at level 1.
    EXPECT_EQ(Stored("TowerLevelList"), Bars(12, 1));
    EXPECT_EQ(Stored("TowerCountList"), Bars(12, 1));
    for (const char* deck : {"DeckTowerNum0", "DeckTowerNum1", "DeckTowerNum2"}) {
        EXPECT_EQ(Stored(deck), "0|1|2|3|4|5|6|7|") << deck;
    }
    // Chapter 0's first stage opens in memory only; the store keeps ten 0s until the next write.
    EXPECT_EQ(dm->clearStageDic[0], (V{kOpen, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Stored("ClearStage_Chapter0"), Bars(10, 0));
    EXPECT_EQ(dm->clearStageDic[1], V(10, kLock));
    EXPECT_EQ(dm->clearStageDic[2], V(10, kLock));
    EXPECT_EQ(Stored("ClearStage_Chapter2"), Bars(10, 0));
    EXPECT_EQ(dm->CheckStageClear(0, 0), kOpen);
    EXPECT_EQ(dm->CheckStageClear(0, 1), kLock);
    ASSERT_EQ(dm->towerDataList.size(), 12u);
    // The type comes from the row's number, so row 11 gives 11 even though this is only a cast
    // value.
    EXPECT_EQ(dm->towerDataList[11].towerType, static_cast<TowerType>(11));
    EXPECT_EQ(dm->towerDataList[4].speed, 1.5f);
    // Scalars are not written by start-up; their defaults come from the getters.
    EXPECT_FALSE(store.HasKey("Coin"));
    EXPECT_EQ(dm->Coin(), 0.0f);
    EXPECT_EQ(dm->DeckNum(), 0);
    EXPECT_EQ(dm->BaseTowerLevel(), 1);
    EXPECT_EQ(dm->BestChapter(), 0);
}

TEST_F(ProgressStore, StoredListsGrowButAreNeverCut) {
    struct Case {
        std::string stored;
        // The whole stored text is compared, so a changed order or a lost closing bar shows up as
        // well as a wrong value.
        std::string after;
        int writes; // writes of the key during start-up
    };
    const Case cases[] = {
        {Bars(10, 3), Bars(10, 3) + Bars(2, 1), 1}, // two towers more: appended and stored
        {Bars(14, 3), Bars(14, 3), 0},              // longer than the table: kept, not written
        {Bars(12, 2), Bars(12, 2), 0},
        {"", Bars(12, 1), 1}, // an empty list is a list: filled with defaults
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        store.SetString("TowerLevelList", c.stored);
        // Storing the case's list was itself a counted write; without this reset each expected
        // count would be one too low.
        store.ResetWrites();
        // Make without a frame leaves start-up out, so the direct call to InitLocalData below is
        // what reads, fills and stores the list.
        DataManager& data = Make();
        // Each entry here takes two characters, a digit and its bar, so half the length is the
        // entry count: 28 characters are 14 entries, kept whole, while 20 characters are 10
        // entries, filled up to 12.
        EXPECT_EQ(data.InitLocalData("TowerLevelList", 12, 1).size(),
                  std::max<std::size_t>(12, c.stored.size() / 2));
        EXPECT_EQ(Stored("TowerLevelList"), c.after) << c.stored;
        EXPECT_EQ(store.Writes("TowerLevelList"), c.writes) << c.stored;
        DropDataObject();
    }
}

TEST_F(ProgressStore, ShortDeckIsPaddedCountingFromZero) {
    store.SetString("DeckTowerNum1", "5|3|");
    StartUp();
    // The two stored entries stay and the six missing ones count from 0, not from their position
    // 2. Towers 3 and 5 therefore appear twice: padding does not look for duplicates.
    EXPECT_EQ(dm->deckTowerNumDic[1], (V{5, 3, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Stored("DeckTowerNum1"), "5|3|0|1|2|3|4|5|");
    EXPECT_EQ(Stored("DeckTowerNum0"), "0|1|2|3|4|5|6|7|");
}

TEST_F(ProgressStore, DamagedListIsKeptAsideAndTheDefaultsApply) {
    struct Case {
        std::string stored;
        bool asText; // else stored as an int entry
    };
    // In turn: an entry that is no number, a last entry without its closing bar, a wrong
    // separator, and an entry of the wrong kind, an int where a list text belongs.
    const Case cases[] = {{"1|x|3|", true}, {"1|2", true}, {"1;2;", true}, {"7", false}};
    for (const Case& c : cases) {
        store.DeleteAll();
        Log::ClearRecord();
        if (c.asText) {
            store.SetString("TowerCountList", c.stored);
        } else {
            // The literal must match the row's "7": the backup holds the entry as text, whatever
            // kind it had.
            store.SetInt("TowerCountList", 7);
        }
        StartUp();
        // The list is replaced as a whole. From "1|x|3|" the readable 1 and 3 are not rescued,
        // since a partly read list could assign counts to the wrong towers.
        EXPECT_EQ(dm->towerCountList, V(12, 1)) << c.stored;
        EXPECT_EQ(Stored("TowerCountList"), Bars(12, 1)) << c.stored;
        EXPECT_EQ(Stored("TowerCountList.damaged"), c.stored);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"TowerCountList\"")) << c.stored;
        EXPECT_FALSE(dm->StartUpFailed()) << "damaged progress is not a reason to stop";
        // Dropping the object makes the next round start from the store alone, with no working
        // copy left over.
        DropDataObject();
    }
}

TEST_F(ProgressStore, OutOfRangeEntriesAreDamagedData) {
    struct Case {
        const char* key;
        std::string stored;
        const char* fault; // in the error line
        V defaults;        // what the working copy holds after start-up
    };
    const V deck{0, 1, 2, 3, 4, 5, 6, 7};
    // All Lock fits chapters 1 and 2 only; chapter 0 would have its first stage opened in memory,
    // so the stage cases below leave it out.
    const V stages(10, kLock);
    // Each row breaks a limit by one step or by its sign: 12 is the first number past a 12-row
    // table, 3 the first past Clear. Entries are counted from 0, and short lists such as "2|3|"
    // are refused, not padded.
    const Case cases[] = {
        {"TowerLevelList", "1|-1|" + Bars(10, 1), "entry 1 (-1) is not a level of at least 0",
         V(12, 1)},
        {"TowerCountList", "-5|", "entry 0 (-5) is not a piece count", V(12, 1)},
        {"DeckTowerNum0", "0|1|2|12|4|5|6|7|", "entry 3 (12) is not a tower number 0 to 11", deck},
        {"DeckTowerNum2", "-1|", "entry 0 (-1) is not a tower number", deck},
        {"ClearStage_Chapter1", "2|3|", "entry 1 (3) is not a stage state 0 to 2", stages},
        {"ClearStage_Chapter2", "-1|", "entry 0 (-1) is not a stage state", stages},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        Log::ClearRecord();
        store.SetString(c.key, c.stored);
        StartUp();
        const std::string key = c.key;
        // The last character of the key is the deck or chapter number: "DeckTowerNum2" ends in
        // '2', and '2' - '0' is 2. This works for one-digit numbers only, so a new key must keep
        // that form or get its own branch.
        const V loaded = key == "TowerLevelList"     ? dm->towerLevelList
                         : key == "TowerCountList"   ? dm->towerCountList
                         : key.rfind("Deck", 0) == 0 ? dm->deckTowerNumDic[key.back() - '0']
                                                     : dm->clearStageDic[key.back() - '0'];
        EXPECT_EQ(loaded, c.defaults) << c.key;
        EXPECT_EQ(Stored(key + ".damaged"), c.stored) << c.key;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.fault)) << c.key;
        DropDataObject();
    }
}

TEST_F(ProgressStore, EntryOfAnUnknownKindIsKeptAside) {
    // The store reports no kind for this entry, just as for a missing key, but still gives its
    // text. Start-up has to tell the two apart, or the entry would be overwritten with defaults
    // and lost.
    store.SetUnknownKind("TowerLevelList", "a newer form");
    StartUp();
    EXPECT_EQ(dm->towerLevelList, V(12, 1));
    // Writing the defaults turns the entry back into an ordinary string, which is why Stored can
    // read it here.
    EXPECT_EQ(Stored("TowerLevelList"), Bars(12, 1));
    EXPECT_EQ(Stored("TowerLevelList.damaged"), "a newer form");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "an entry of a kind this game does not know"));
}

TEST_F(ProgressStore, PieceCountStopsAtTheTopOfItsRange) {
    // This is the largest 32-bit int. One more would overflow, so GetTower has to test before it
    // adds.
    store.SetString("TowerCountList", "2147483647|" + Bars(11, 1));
    StartUp();
    dm->GetTower(0);
    EXPECT_EQ(dm->towerCountList[0], 2147483647);
    EXPECT_EQ(Stored("TowerCountList"), "2147483647|" + Bars(11, 1));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "tower 0 already holds the most pieces"));
    // The refusal concerns tower 0 alone: tower 1 still goes from 1 to 2.
    dm->GetTower(1);
    EXPECT_EQ(dm->towerCountList[1], 2);
}

TEST_F(ProgressStore, SecondDamageDoesNotOverwriteTheFirstBackup) {
    // The word is no number, so this deck counts as damaged; the backup key is already taken
    // before start-up runs.
    store.SetString("DeckTowerNum0", "first|");
    store.SetString("DeckTowerNum0.damaged", "older|");
    StartUp();
    EXPECT_EQ(Stored("DeckTowerNum0.damaged"), "older|");
    // The next backup gets a number behind the suffix, so both texts survive and the older one
    // keeps its key.
    EXPECT_EQ(Stored("DeckTowerNum0.damaged2"), "first|");
    EXPECT_EQ(dm->deckTowerNumDic[0], (V{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ProgressStore, GetTowerAddsOnePieceAndLiftsLevelZero) {
    // Tower 0 is not owned yet, tower 1 is at level 3. One piece each gives 0/0 to 1/1 and 3/4 to
    // 3/5 as level/pieces: only level 0 is lifted, other levels wait for an upgrade.
    store.SetString("TowerLevelList", "0|3|" + Bars(10, 1));
    store.SetString("TowerCountList", "0|4|" + Bars(10, 1));
    StartUp();
    dm->GetTower(0);
    dm->GetTower(1);
    EXPECT_EQ(Stored("TowerLevelList"), "1|3|" + Bars(10, 1));
    EXPECT_EQ(Stored("TowerCountList"), "1|5|" + Bars(10, 1));
}

TEST_F(ProgressStore, UpgradeTowerPaysPiecesAndStopsAtTheHighestLevel) {
    // needTowerCount is 1, 5, 5, 8: level 4 is the highest.
    struct Case {
        int level, pieces;
        int levelAfter, piecesAfter;
        bool maxAfter;
    };
    // The current level is the index of the price: at level 1 the price is needTowerCount[1] = 5,
    // so 7 pieces leave 2. Four prices make level 4 the highest, because there is no price at
    // index 4.
    const Case cases[] = {
        {1, 4, 1, 4, false},   // need 5, has 4: nothing
        {1, 7, 2, 2, false},   // need 5, has 7: 2 left, one level more
        {0, 1, 1, 0, false},   // level 0 needs 1
        {3, 8, 4, 0, true},    // to the highest level
        {4, 99, 4, 99, true},  // at the highest level: nothing, no read past the table
        {12, 99, 12, 99, true} // a stored level beyond the table counts as the highest
    };
    // The store is not cleared between rows, so a start-up reads what the last upgrade stored.
    // That does no harm because entry 5, the only one tested, is set anew in each round.
    for (const Case& c : cases) {
        StartUp();
        // The working copies are changed directly, past the store, so a refused upgrade leaves the
        // stored lists without these values.
        dm->towerLevelList[5] = c.level;
        dm->towerCountList[5] = c.pieces;
        EXPECT_EQ(dm->IsTowerMaxLevel(5), c.level >= 4) << c.level;
        // Start-up may have written the lists itself; from here on only the upgrade's writes
        // count.
        store.ResetWrites();
        dm->UpgradeTower(5);
        EXPECT_EQ(dm->towerLevelList[5], c.levelAfter) << c.level << "/" << c.pieces;
        EXPECT_EQ(dm->towerCountList[5], c.piecesAfter) << c.level << "/" << c.pieces;
        EXPECT_EQ(dm->IsTowerMaxLevel(5), c.maxAfter) << c.level;
        const bool changed = c.levelAfter != c.level;
        // A refused upgrade must not touch the store, while a paid one stores the level list once,
        // not once for each step of the change.
        EXPECT_EQ(store.Writes("TowerLevelList"), changed ? 1 : 0);
        if (changed) {
            // Both lists are read back, since a level stored without its payment would give the
            // pieces back after a restart.
            EXPECT_EQ(SecurePrefs::ParseIntArray(Stored("TowerLevelList"))->at(5), c.levelAfter);
            EXPECT_EQ(SecurePrefs::ParseIntArray(Stored("TowerCountList"))->at(5), c.piecesAfter);
        }
        DropDataObject();
    }
}

TEST_F(ProgressStore, DeckChangesGoToTheCurrentDeckOnly) {
    StartUp();
    // The arguments are the slot and then the tower. No deck has been chosen, so the change goes
    // to deck 0.
    dm->ChangeDeckTowerNum(3, 11);
    EXPECT_EQ(Stored("DeckTowerNum0"), "0|1|2|11|4|5|6|7|");
    EXPECT_EQ(dm->ReturnDeckTowerNum(3), 11);
    EXPECT_EQ(Stored("DeckTowerNum1"), "0|1|2|3|4|5|6|7|");
    dm->SetDeckNum(2);
    dm->ChangeTowerDeck(0, 9);
    EXPECT_EQ(Stored("DeckTowerNum2"), "9|1|2|3|4|5|6|7|");
    EXPECT_EQ(dm->ReturnDeckTowerNum(0), 9);
    // Deck 0 keeps tower 0 in its first slot in memory too: the change made after SetDeckNum(2)
    // reached deck 2 alone.
    EXPECT_EQ(dm->deckTowerNumDic[0][0], 0);
}

TEST_F(ProgressStore, ScalarsReadTheStoreOnEveryAccess) {
    StartUp();
    // These writes go past the data object after its start-up. The getters see them only because
    // they ask the store each time; a cached copy would still give 0 and 1.
    store.SetFloat("Coin", 250);
    store.SetInt("BaseTowerLevel", 4);
    EXPECT_EQ(dm->Coin(), 250.0f);
    EXPECT_EQ(dm->BaseTowerLevel(), 4);
    dm->SetBestChapter(2);
    dm->SetDeckNum(1);
    // The kind is checked beside the value because the store keeps ints and floats apart.
    EXPECT_EQ(store.KindOf("BestChapter"), PrefsKind::Int);
    EXPECT_EQ(store.GetInt("BestChapter"), 2);
    EXPECT_EQ(store.GetInt("DeckNum"), 1);
    dm->SetCoin(12.5f);
    EXPECT_EQ(store.KindOf("Coin"), PrefsKind::Float);
    EXPECT_EQ(store.GetFloat("Coin"), 12.5f);
}

// Stage states of chapter `c` stored before start-up: `cleared` stages Clear, the next Open;
// kLocked for a chapter not reached yet.
constexpr int kLocked = -1;
// With cleared = 2 the text is "2|2|1|0|0|0|0|0|0|0|"; with 10 all stages are Clear and none is
// Open. kLocked needs a value of its own because 0 already means that no stage is cleared but the
// first is Open.
void StoreChapter(PrefsStore& s, int c, int cleared) {
    std::string text;
    for (int k = 0; k < 10; ++k) {
        const int state = cleared == kLocked ? kLock
                          : k < cleared      ? kClear
                          : k == cleared     ? kOpen
                                             : kLock;
        text += std::to_string(state) + "|";
    }
    s.SetString(DataManager::ClearStageKey(c), text);
}

TEST_F(ProgressStore, StageClearFirstRepeatedAndAtTheEndOfChapters) {
    struct Case {
        const char* what;
        int chapter, stage;
        int clearedBefore[3]; // stages cleared in each chapter before
        int bestBefore;
        int selectChapterAfter, selectStageAfter;
        int bestAfter;
        V chapterAfter;        // the stored states of the played chapter
        int nextChapterStage0; // state of stage 0 of the next chapter, -1 when there is none
    };
    // A first clear moves the selection on, 2 to 3, while a repeated one leaves it at 1. At a
    // chapter's end the stage returns to 0 but the chapter stays; in the last chapter the stage
    // becomes 10, one past the last index. With the best chapter already 2, the next chapter's
    // first stage must stay Clear and not fall back to Open.
    const Case cases[] = {
        {"first clear",
         0,
         2,
         {2, kLocked, kLocked},
         0,
         0,
         3,
         0,
         {2, 2, 2, 1, 0, 0, 0, 0, 0, 0},
         kLock},
        {"repeated clear",
         0,
         1,
         {2, kLocked, kLocked},
         0,
         0,
         1,
         0,
         {2, 2, 1, 0, 0, 0, 0, 0, 0, 0},
         kLock},
        {"last of chapter 0", 0, 9, {9, kLocked, kLocked}, 0, 0, 0, 1, V(10, 2), kOpen},
        {"last of chapter 1, best already 2", 1, 9, {10, 9, 1}, 2, 1, 0, 2, V(10, 2), kClear},
        {"last of the last chapter", 2, 9, {10, 10, 9}, 2, 2, 10, 2, V(10, 2), -1},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        for (int k = 0; k < 3; ++k) {
            StoreChapter(store, k, c.clearedBefore[k]);
        }
        store.SetInt("BestChapter", c.bestBefore);
        store.SetFloat("Coin", 50);
        StartUp();
        dm->selectChapter = c.chapter;
        dm->selectStage = c.stage;
        dm->StageClear();
        // 50 coins before plus the flat 100 of the test tables, the same for first and repeated
        // clears.
        EXPECT_EQ(dm->Coin(), 150.0f) << c.what;
        EXPECT_EQ(dm->selectChapter, c.selectChapterAfter) << c.what;
        EXPECT_EQ(dm->selectStage, c.selectStageAfter) << c.what;
        EXPECT_EQ(dm->BestChapter(), c.bestAfter) << c.what;
        // The stored list and the working copy are compared separately, since a clear that changed
        // just one of them would be lost, or appear only, after a restart.
        EXPECT_EQ(SecurePrefs::ParseIntArray(Stored(DataManager::ClearStageKey(c.chapter))),
                  c.chapterAfter)
            << c.what;
        EXPECT_EQ(dm->clearStageDic[c.chapter], c.chapterAfter) << c.what;
        // A negative value marks the last chapter, where looking up chapter + 1 would go past the
        // three that exist.
        if (c.nextChapterStage0 >= 0) {
            EXPECT_EQ(dm->CheckStageClear(c.chapter + 1, 0), c.nextChapterStage0) << c.what;
            EXPECT_EQ(SecurePrefs::ParseIntArray(Stored(DataManager::ClearStageKey(c.chapter + 1)))
                          ->at(0),
                      c.nextChapterStage0)
                << c.what;
        }
        DropDataObject();
    }
}

TEST_F(ProgressStore, CheckNextStageStepsFromTheStagePlayed) {
    for (int c = 0; c < 3; ++c) {
        for (int s = 0; s < 10; ++s) {
            WriteStage(c, s, OneWaveStage());
        }
    }
    struct Case {
        const char* what;
        int chapter, stage;
        int clearedBefore[3];
        bool answer;
        int selectChapterAfter, selectStageAfter;
    };
    // After a first clear of stage 2 the selection is already 3 and must stay 3; stepping on from
    // the selection would give 4. After a repeated clear it is still 1 and must become 2. The end
    // of chapter 0 leads to chapter 1, stage 0, and after the last chapter the answer is false.
    const Case cases[] = {
        {"first clear", 0, 2, {2, kLocked, kLocked}, true, 0, 3},
        {"repeated clear", 0, 1, {5, kLocked, kLocked}, true, 0, 2},
        {"end of a chapter", 0, 9, {9, kLocked, kLocked}, true, 1, 0},
        {"end of the last chapter", 2, 9, {10, 10, 9}, false, 2, 10},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        for (int k = 0; k < 3; ++k) {
            StoreChapter(store, k, c.clearedBefore[k]);
        }
        StartUp();
        // The chapter has to be chosen before InitWaveData, which is given only the stage number.
        dm->selectChapter = c.chapter;
        ASSERT_TRUE(dm->InitWaveData(c.stage)) << c.what;
        // The clear comes before the question, as in play: it opens the following stage, without
        // which CheckNextStage would refuse to go there.
        dm->StageClear();
        EXPECT_EQ(dm->CheckNextStage(), c.answer) << c.what;
        EXPECT_EQ(dm->selectChapter, c.selectChapterAfter) << c.what;
        EXPECT_EQ(dm->selectStage, c.selectStageAfter) << c.what;
        DropDataObject();
    }
}

TEST_F(ProgressStore, CheckNextStageRefusesALockedStage) {
    WriteStage(0, 4, OneWaveStage());
    StoreChapter(store, 0, 4); // stages 0-3 Clear, 4 Open, 5 Lock
    StartUp();
    // Loading the waves also selects the stage, which is where the 4 checked at the end comes
    // from.
    ASSERT_TRUE(dm->InitWaveData(4));
    // Lost, not cleared: the next stage is still locked, and the selection stays.
    EXPECT_FALSE(dm->CheckNextStage());
    EXPECT_EQ(dm->selectStage, 4);
}

} // namespace
} // namespace mk::test
