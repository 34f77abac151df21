// One player action, one commit: the data object's actions over the SQLite store, stopped by a
// failed write in their middle, and the forward repair of stage states an older game stored
// only in part.
#include "DataTestSupport.h"

#include "platform/store/FileSync.h"
#include "platform/store/SecurePrefs.h"
#include "platform/store/SecurePrefsSettings.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreTestHook.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace mk::test {
namespace {

using V = std::vector<int>;
constexpr int kLock = 0;
constexpr int kOpen = 1;
constexpr int kClear = 2;

// Writes from the `from`-th on fail as on a full disk, counted from the object's making.
class FailingWrites {
public:
    explicit FailingWrites(int from) {
        ::setenv("MERGEKEEP_TEST_STORE_FAIL_FROM_WRITE", std::to_string(from).c_str(), 1);
        StoreTestHook::Restart();
    }
    ~FailingWrites() {
        ::unsetenv("MERGEKEEP_TEST_STORE_FAIL_FROM_WRITE");
        StoreTestHook::Restart();
    }
};

class DataManagerActions : public DataTest {
protected:
    ~DataManagerActions() override {
        if (dm != nullptr) {
            DropDataObject();
        }
    }
    // The data object over prefs.sqlite in a folder of its own, started up.
    DataManager& StartUpOnFile() {
        file = std::make_unique<SqlitePrefsStore>(files.Path());
        dm = engine.CreateObject("DataManager")->AddComponent<DataManager>(*file);
        dm->ApplySceneData(Tables());
        // With secrets every value is two writes: the value and its verification entry.
        SecurePrefsSettings secrets;
        secrets.keyPrefix = "p";
        secrets.keySecret = "k";
        secrets.valueSecret = "v";
        dm->Prefs().SetSettings(secrets);
        Frame();
        return *dm;
    }
    // What a fresh reader of the folder finds under `key`.
    std::string OnDisk(std::string_view key) const {
        SqlitePrefsStore reader(files.Path(), SqlitePrefsStore::Access::ReadOnly);
        return reader.EntryText(key).value_or("(none)");
    }
    std::vector<std::string> OnDiskProgress() const {
        std::vector<std::string> values;
        for (std::string_view key :
             {"Coin", "BaseTowerLevel", "BestChapter", "TowerLevelList", "TowerCountList",
              "DeckTowerNum0", "ClearStage_Chapter0", "ClearStage_Chapter1"}) {
            values.push_back(OnDisk(key));
        }
        return values;
    }

    TempFolder files;
    std::unique_ptr<SqlitePrefsStore> file;
};

TEST_F(DataManagerActions, ClearOfAChaptersLastStageIsOneCommit) {
    StartUpOnFile();
    dm->clearStageDic[0] = V(10, kClear);
    dm->clearStageDic[0][9] = kOpen;
    dm->selectChapter = 0;
    dm->selectStage = 9;
    const uint64_t before = FileSync::Commits();
    dm->StageClear();
    EXPECT_EQ(FileSync::Commits(), before + 1)
        << "coins, the chapter's marks, the next chapter and the best chapter land together";
    EXPECT_EQ(OnDisk("Coin"), "100");
    EXPECT_EQ(OnDisk("ClearStage_Chapter0"), Bars(10, kClear));
    EXPECT_EQ(OnDisk("ClearStage_Chapter1").substr(0, 4), "1|0|");
    EXPECT_EQ(OnDisk("BestChapter"), "1");
}

// Each action stopped by a failed write after its first one: nothing of it is stored, the
// working copies and the coins are as the store holds them, and the store says why.
TEST_F(DataManagerActions, ActionWithAFailedWriteIsUndoneWhole) {
    struct Case {
        const char* what;
        std::function<void(DataManager&)> act;
    };
    const Case cases[] = {
        {"first clear", [](DataManager& d) { d.StageClear(); }},
        {"piece of a box", [](DataManager& d) { d.GetTower(3); }},
        {"tower upgrade", [](DataManager& d) { d.UpgradeTower(2); }},
        {"deck change", [](DataManager& d) { d.ChangeDeckTowerNum(3, 11); }},
        {"price and piece",
         [](DataManager& d) {
             d.StoreAction([&] {
                 d.SetResources(ResourceEnum::Coin, -200);
                 d.GetTower(5);
             });
         }},
    };
    for (const Case& c : cases) {
        {
            SqlitePrefsStore fresh(files.Path());
            fresh.DeleteAll();
            fresh.SetString("TowerCountList", "1|1|9|" + Bars(9, 1));
        }
        StartUpOnFile();
        dm->SetCoin(300);
        dm->selectStage = 0;
        const std::vector<std::string> stored = OnDiskProgress();
        const V levels = dm->towerLevelList;
        const auto stages = dm->clearStageDic;
        const auto decks = dm->deckTowerNumDic;
        const V counts = {1, 1, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        {
            FailingWrites failing(2);
            c.act(*dm);
        }
        EXPECT_EQ(file->Fault().kind, StoreFault::Kind::DiskFull) << c.what;
        EXPECT_EQ(OnDiskProgress(), stored) << c.what;
        EXPECT_EQ(dm->Coin(), 300.0f) << c.what;
        EXPECT_EQ(dm->towerLevelList, levels) << c.what;
        EXPECT_EQ(dm->towerCountList, counts) << c.what;
        EXPECT_EQ(dm->clearStageDic, stages) << c.what;
        EXPECT_EQ(dm->deckTowerNumDic, decks) << c.what;
        DropDataObject();
        file.reset();
    }
}

// A store an older game left half-written is repaired at loading, in one commit, and said
// once; a sound one is left as it is.
TEST_F(DataManagerActions, HalfStoredClearsAreRepairedForward) {
    struct Case {
        const char* what;
        std::string chapter0, chapter1;
        int best;
        std::string chapter0After, chapter1After;
        int bestAfter;
        bool repaired;
    };
    const std::string twoCleared = "2|2|1|" + Bars(7, kLock);
    const Case cases[] = {
        {"clear without the next open", "2|" + Bars(9, kLock), Bars(10, kLock), 0,
         "2|1|" + Bars(8, kLock), Bars(10, kLock), 0, true},
        {"chapter cleared without the next chapter", Bars(10, kClear), Bars(10, kLock), 0,
         Bars(10, kClear), "1|" + Bars(9, kLock), 1, true},
        {"chapter opened without the best chapter", Bars(10, kClear), "1|" + Bars(9, kLock), 0,
         Bars(10, kClear), "1|" + Bars(9, kLock), 1, true},
        {"sound", twoCleared, Bars(10, kLock), 0, twoCleared, Bars(10, kLock), 0, false},
    };
    for (const Case& c : cases) {
        {
            SqlitePrefsStore setup(files.Path());
            setup.DeleteAll();
            setup.SetString("ClearStage_Chapter0", c.chapter0);
            setup.SetString("ClearStage_Chapter1", c.chapter1);
            setup.SetInt("BestChapter", c.best);
        }
        Log::ClearRecord();
        StartUpOnFile();
        EXPECT_EQ(OnDisk("ClearStage_Chapter0"), c.chapter0After) << c.what;
        EXPECT_EQ(OnDisk("ClearStage_Chapter1"), c.chapter1After) << c.what;
        EXPECT_EQ(dm->BestChapter(), c.bestAfter) << c.what;
        int lines = 0;
        for (const LogLine& line : Log::Record()) {
            lines += line.text.find("repaired forward") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(lines, c.repaired ? 1 : 0) << c.what;
        DropDataObject();
        file.reset();
    }
}

} // namespace
} // namespace mk::test
