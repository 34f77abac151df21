// The SQLite preference store: where it lives, file modes, crash safety, damaged files.

#include "platform/store/SqlitePrefsStore.h"

#include "platform/PrefsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/FileSync.h"
#include "platform/store/StoreTestHook.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

namespace mk {
namespace {

namespace fs = std::filesystem;

// Silences the console and starts an empty log record; restores the console after.
class QuietLog {
public:
    QuietLog() {
        Log::SetConsole(false);
        Log::ClearRecord();
    }
    ~QuietLog() { Log::SetConsole(true); }
};

TEST(SqlitePrefsStoreTest, ValuesSurviveReopening) {
    test::TempFolder folder;
    {
        SqlitePrefsStore store(folder.Path());
        ASSERT_EQ(store.GetState(), SqlitePrefsStore::State::Open) << store.Problem();
        store.SetInt("DeckNum", 2);
        store.SetFloat("Coin", 1250.5f);
        store.SetString("DeckTowerNum0", "0|1|2|3|4|5|6|7|");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    SqlitePrefsStore store(folder.Path());
    ASSERT_EQ(store.GetState(), SqlitePrefsStore::State::Open) << store.Problem();
    EXPECT_EQ(store.GetInt("DeckNum"), 2);
    EXPECT_EQ(store.GetFloat("Coin"), 1250.5f);
    EXPECT_EQ(store.GetString("DeckTowerNum0"), "0|1|2|3|4|5|6|7|");
    EXPECT_FALSE(store.HasKey("Gone"));
}

TEST(SqlitePrefsStoreTest, FileAndFoldersAreOwnerOnly) {
    test::TempFolder root;
    const fs::path folder = root.Path() / "data" / "mergekeep";
    SqlitePrefsStore store(folder);
    ASSERT_TRUE(store.IsOpen()) << store.Problem();
    store.SetInt("Coin", 1); // the journal companions exist once something is written

    EXPECT_EQ(store.FilePath(), folder / "prefs.sqlite");
    EXPECT_EQ(test::ModeOf(root.Path() / "data"), 0700);
    EXPECT_EQ(test::ModeOf(folder), 0700);
    EXPECT_EQ(test::ModeOf(folder / "prefs.sqlite"), 0600);
    EXPECT_EQ(test::ModeOf(folder / "prefs.sqlite-wal"), 0600);
    EXPECT_EQ(test::ModeOf(folder / "prefs.sqlite-shm"), 0600);
}

TEST(SqlitePrefsStoreTest, ExistingFileIsRestrictedToItsOwner) {
    test::TempFolder folder;
    test::WriteFile(folder.Path() / "prefs.sqlite", "");
    ASSERT_EQ(::chmod((folder.Path() / "prefs.sqlite").c_str(), 0644), 0);

    SqlitePrefsStore store(folder.Path());
    ASSERT_TRUE(store.IsOpen()) << store.Problem();
    EXPECT_EQ(test::ModeOf(folder.Path() / "prefs.sqlite"), 0600);
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name))
            saved = old;
        Set(value);
    }
    ~ScopedEnv() { Set(saved ? saved->c_str() : nullptr); }

private:
    void Set(const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    const char* name;
    std::optional<std::string> saved;
};

TEST(SqlitePrefsStoreTest, DataFolderPrefersExplicitThenXdgThenHome) {
    struct Case {
        const char* explicitDir;
        const char* xdgDataHome; // nullptr: unset
        const char* home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"/games/saves", "/xdg", "/home/p", fs::path("/games/saves")},
        {"relative/saves", "/xdg", "/home/p", fs::path("relative/saves")},
        {"", "/xdg", "/home/p", fs::path("/xdg/mergekeep")},
        {"", "", "/home/p", fs::path("/home/p/.local/share/mergekeep")},
        {"", nullptr, "/home/p", fs::path("/home/p/.local/share/mergekeep")},
        {"", "xdg/relative", "/home/p", fs::path("/home/p/.local/share/mergekeep")},
        {"", nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SqlitePrefsStore::DataFolder(c.explicitDir), c.expected)
            << "explicit '" << c.explicitDir << "', XDG_DATA_HOME "
            << (c.xdgDataHome ? c.xdgDataHome : "unset");
    }
}

TEST(SqlitePrefsStoreTest, StoreOpensInXdgDataFolder) {
    test::TempFolder root;
    ScopedEnv xdg("XDG_DATA_HOME", (root.Path() / "xdg").c_str());
    std::optional<fs::path> folder = SqlitePrefsStore::DataFolder("");
    ASSERT_TRUE(folder);
    {
        SqlitePrefsStore store(*folder);
        ASSERT_TRUE(store.IsOpen()) << store.Problem();
        store.SetInt("BestChapter", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(root.Path() / "xdg" / "mergekeep" / "prefs.sqlite"));
    EXPECT_EQ(SqlitePrefsStore(*folder).GetInt("BestChapter"), 1);
}

TEST(SqlitePrefsStoreTest, UnusableFolderFailsWithAReadableProblem) {
    QuietLog quiet;
    test::TempFolder root;
    test::WriteFile(root.Path() / "occupied", "a file where a folder should be");

    SqlitePrefsStore store(root.Path() / "occupied" / "mergekeep");
    EXPECT_EQ(store.GetState(), SqlitePrefsStore::State::Failed);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_NE(store.Problem().find("occupied"), std::string::npos) << store.Problem();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, store.Problem()));
    // A failed store still answers, with defaults, and takes sets without effect.
    store.SetInt("Coin", 5);
    EXPECT_EQ(store.GetInt("Coin", -1), -1);
    EXPECT_FALSE(store.HasKey("Coin"));
}

// A child writes key i and then reports i over a pipe, without end; it is killed in the
// middle. Every write it reported had returned, so each must be in the store, in either
// journal.
TEST(SqlitePrefsStoreTest, KilledWriterLosesNoReturnedWrite) {
    for (const SqlitePrefsStore::Journal journal :
         {SqlitePrefsStore::Journal::WriteAhead, SqlitePrefsStore::Journal::Rollback}) {
        const bool writeAhead = journal == SqlitePrefsStore::Journal::WriteAhead;
        SCOPED_TRACE(writeAhead ? "write-ahead journal" : "rollback journal");
        test::TempFolder folder;
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            SqlitePrefsStore store(folder.Path(), SqlitePrefsStore::Access::Write, journal);
            if (!store.IsOpen())
                ::_exit(2);
            for (int i = 0; i < 10'000'000; ++i) {
                store.SetInt("Key" + std::to_string(i), 3 * i + 1);
                if (::write(channel[1], &i, sizeof i) != sizeof i)
                    ::_exit(3);
            }
            ::_exit(4);
        }
        ::close(channel[1]);

        constexpr int kReportsBeforeKill = 500;
        int reports = 0;
        int last = -1;
        int reported = 0;
        while (reports < kReportsBeforeKill && ::read(channel[0], &reported, sizeof reported) ==
                                                   static_cast<ssize_t>(sizeof reported)) {
            last = reported;
            ++reports;
        }
        ::kill(child, SIGKILL);
        // Reports still in the pipe were also sent after their write returned.
        while (::read(channel[0], &reported, sizeof reported) ==
               static_cast<ssize_t>(sizeof reported))
            last = reported;
        ::close(channel[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child status " << status;
        ASSERT_EQ(reports, kReportsBeforeKill);
        // The write-ahead kill left the writes in the journal, not yet folded into the file;
        // the rollback one wrote each into the file itself.
        const fs::path wal = folder.Path() / "prefs.sqlite-wal";
        if (writeAhead)
            ASSERT_GT(fs::file_size(wal), 0u);
        else
            ASSERT_FALSE(fs::exists(wal));

        SqlitePrefsStore store(folder.Path(), SqlitePrefsStore::Access::Write, journal);
        ASSERT_EQ(store.GetState(), SqlitePrefsStore::State::Open) << store.Problem();
        for (int i = 0; i <= last; ++i)
            ASSERT_EQ(store.GetInt("Key" + std::to_string(i), -1), 3 * i + 1) << "key " << i;
    }
}

// The store's files in `folder` with their sizes, by name.
std::map<std::string, uintmax_t> FilesIn(const fs::path& folder) {
    std::map<std::string, uintmax_t> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = entry.file_size();
    return files;
}

// With the rollback journal the folder holds the store file and an empty journal between
// writes (and the lock), and saving the same data again leaves the file the same size: what
// the page copies out after a save does not grow with the saves before it.
TEST(SqlitePrefsStoreTest, RollbackJournalKeepsTheStoreFilesAtConstantSize) {
    test::TempFolder folder;
    SqlitePrefsStore store(folder.Path(), SqlitePrefsStore::Access::Write,
                           SqlitePrefsStore::Journal::Rollback);
    ASSERT_EQ(store.GetState(), SqlitePrefsStore::State::Open) << store.Problem();
    store.SetString("DeckTowerNum0", "0|1|2|3|4|5|6|7|");
    store.SetInt("DeckNum", 0);
    const std::map<std::string, uintmax_t> afterOne = FilesIn(folder.Path());
    const std::map<std::string, uintmax_t> files = {{"prefs.lock", afterOne.at("prefs.lock")},
                                                    {"prefs.sqlite", afterOne.at("prefs.sqlite")},
                                                    {"prefs.sqlite-journal", 0}};
    EXPECT_EQ(afterOne, files);
    // Each commit syncs the disk twice: a hundred show the growth a journal would have.
    for (int i = 1; i <= 100; ++i) {
        PrefsStore::WriteGroup save(store);
        store.SetInt("DeckNum", i % 3);
        store.SetFloat("Coin", static_cast<float>(i));
    }
    const std::map<std::string, uintmax_t> afterMany = FilesIn(folder.Path());
    EXPECT_EQ(afterMany, afterOne);
    EXPECT_EQ(store.GetInt("DeckNum"), 100 % 3);
    EXPECT_EQ(store.GetFloat("Coin"), 100.0f);
}

// A store kept with the write-ahead journal, its last writes still in the journal, opened
// with the rollback one (a page's older store): the writes are folded in and the journal and
// its index are gone, so no later copy carries them.
TEST(SqlitePrefsStoreTest, SwitchingToTheRollbackJournalFoldsPendingWritesIn) {
    test::TempFolder folder;
    const fs::path file = folder.Path() / "prefs.sqlite";
    {
        SqlitePrefsStore store(folder.Path(), SqlitePrefsStore::Access::Write,
                               SqlitePrefsStore::Journal::WriteAhead);
        ASSERT_TRUE(store.IsOpen()) << store.Problem();
        store.SetInt("DeckNum", 1);
    }
    // A connection of its own that leaves its write in the journal when it closes.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE prefs SET value = 2 WHERE key = 'DeckNum'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);

    SqlitePrefsStore store(folder.Path(), SqlitePrefsStore::Access::Write,
                           SqlitePrefsStore::Journal::Rollback);
    ASSERT_EQ(store.GetState(), SqlitePrefsStore::State::Open) << store.Problem();
    EXPECT_EQ(store.GetInt("DeckNum"), 2);
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
    store.SetInt("DeckNum", 0);
    EXPECT_EQ(FilesIn(folder.Path()).size(), 3u) << "the store file, its empty journal, the lock";
}

// Overwrites page 2 (the table's root) of a store file with junk.
void BreakTablePage(const fs::path& file) {
    std::string bytes = test::ReadFile(file);
    ASSERT_GE(bytes.size(), 8192u);
    for (size_t i = 4096; i < 8192; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    test::WriteFile(file, bytes);
}

TEST(SqlitePrefsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& folder) {
             test::WriteFile(folder / "prefs.sqlite",
                             std::string(3000, '\x5a') + "these are not the bytes of a database");
             test::WriteFile(folder / "prefs.sqlite-wal", "stale journal");
         }},
        {"broken table page",
         [](const fs::path& folder) {
             {
                 SqlitePrefsStore store(folder);
                 for (int i = 0; i < 400; ++i)
                     store.SetString("Key" + std::to_string(i), std::string(40, 'v'));
             }
             BreakTablePage(folder / "prefs.sqlite");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietLog quiet;
        test::TempFolder folder;
        c.damage(folder.Path());
        const std::string damagedBytes = test::ReadFile(folder.Path() / "prefs.sqlite");
        const bool hadJournal = fs::exists(folder.Path() / "prefs.sqlite-wal");
        const std::string journalBytes = test::ReadFile(folder.Path() / "prefs.sqlite-wal");

        {
            SqlitePrefsStore store(folder.Path());
            ASSERT_EQ(store.GetState(), SqlitePrefsStore::State::Recovered) << store.Problem();
            const fs::path copy = store.DamagedCopy();
            EXPECT_EQ(copy.parent_path(), folder.Path());
            EXPECT_EQ(copy.filename().string().rfind("prefs.sqlite.damaged-", 0), 0u) << copy;
            EXPECT_EQ(test::ReadFile(copy), damagedBytes);
            if (hadJournal) {
                EXPECT_EQ(test::ReadFile(copy.string() + "-wal"), journalBytes);
            }
            EXPECT_TRUE(Log::Contains(LogLevel::Error, copy.string()));

            EXPECT_FALSE(store.HasKey("Key0"));
            store.SetInt("Coin", 100);
        }
        SqlitePrefsStore reopened(folder.Path());
        EXPECT_EQ(reopened.GetState(), SqlitePrefsStore::State::Open) << reopened.Problem();
        EXPECT_EQ(reopened.GetInt("Coin"), 100);
    }
}

// Damage found twice within a second must not let the second copy replace the first.
TEST(SqlitePrefsStoreTest, RepeatedDamageKeepsEveryCopy) {
    QuietLog quiet;
    test::TempFolder folder;
    std::vector<fs::path> copies;
    for (int round = 0; round < 3; ++round) {
        test::WriteFile(folder.Path() / "prefs.sqlite",
                        std::string(200, 'x') + "damage " + std::to_string(round));
        SqlitePrefsStore store(folder.Path());
        ASSERT_EQ(store.GetState(), SqlitePrefsStore::State::Recovered) << store.Problem();
        copies.push_back(store.DamagedCopy());
    }
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(test::ReadFile(copies[round]),
                  std::string(200, 'x') + "damage " + std::to_string(round));
}

// A link in the store's place is refused, whether the file or a journal companion: following
// it would write the player's progress wherever it points.
TEST(SqlitePrefsStoreTest, StoreFileThatIsASymlinkIsRefused) {
    for (const char* link : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        SCOPED_TRACE(link);
        QuietLog quiet;
        test::TempFolder folder;
        const fs::path target = folder.Path() / "elsewhere";
        test::WriteFile(target, "someone else's file");
        fs::create_symlink(target, folder.Path() / link);

        SqlitePrefsStore store(folder.Path());
        EXPECT_EQ(store.GetState(), SqlitePrefsStore::State::Failed);
        EXPECT_NE(store.Problem().find(std::string(link) + " is a symbolic link"),
                  std::string::npos)
            << store.Problem();
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "symbolic link"));
        store.SetInt("Coin", 5);
        EXPECT_EQ(test::ReadFile(target), "someone else's file");
        EXPECT_TRUE(fs::is_symlink(folder.Path() / link)) << "the link is left for the player";
    }
}

// A row of a kind this program does not know reads as absent, yet its text is still there to
// be kept aside.
TEST(SqlitePrefsStoreTest, EntryOfAnUnknownKindShowsItsText) {
    test::TempFolder folder;
    { SqlitePrefsStore store(folder.Path()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Future', 7, 'x|y')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SqlitePrefsStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("Future"));
    EXPECT_EQ(store.EntryText("Future"), "x|y");
    store.SetFloat("Coin", 2.5f);
    EXPECT_EQ(store.EntryText("Coin"), "2.5");
    EXPECT_EQ(store.EntryText("Absent"), std::nullopt);
}

// Writes of a group are one transaction: another reader sees none of them until the
// outermost group ends, then all of them.
TEST(SqlitePrefsStoreTest, WriteGroupCommitsOnceAtTheOutermostEnd) {
    test::TempFolder folder;
    SqlitePrefsStore writer(folder.Path());
    SqlitePrefsStore reader(folder.Path(), SqlitePrefsStore::Access::ReadOnly);
    ASSERT_EQ(reader.GetState(), SqlitePrefsStore::State::ReadOnly) << reader.Problem();
    {
        PrefsStore::WriteGroup outer(writer);
        writer.SetInt("Coin", 5);
        {
            PrefsStore::WriteGroup inner(writer);
            writer.SetString("Digest", "d5");
        }
        EXPECT_FALSE(reader.HasKey("Digest")) << "the inner group must not commit";
        EXPECT_FALSE(reader.HasKey("Coin"));
        EXPECT_EQ(writer.GetInt("Coin"), 5) << "the writer reads its own group";
    }
    EXPECT_EQ(reader.GetInt("Coin"), 5);
    EXPECT_EQ(reader.GetString("Digest"), "d5");
    writer.SetInt("Coin", 6);
    EXPECT_EQ(reader.GetInt("Coin"), 6) << "a write outside a group commits by itself";
}

} // namespace
} // namespace mk

namespace mk {
namespace {

// In the browser a write lasts only once synced: every committed write asks for one, a group
// asks once at its outermost end.
TEST(SqlitePrefsStoreTest, EveryCommittedWriteAsksForOneSync) {
    test::TempFolder folder;
    SqlitePrefsStore store(folder.Path());
    ASSERT_TRUE(store.IsOpen()) << store.Problem();
    const uint64_t start = FileSync::Commits();
    store.SetInt("Coin", 5);
    store.DeleteKey("Coin");
    EXPECT_EQ(FileSync::Commits(), start + 2);
    {
        PrefsStore::WriteGroup outer(store);
        store.SetInt("Stage", 1);
        {
            PrefsStore::WriteGroup inner(store);
            store.SetString("DeckTowerNum0", "0|1|");
        }
        store.SetFloat("Coin", 2.5f);
        EXPECT_EQ(FileSync::Commits(), start + 2) << "nothing is committed inside a group";
    }
    EXPECT_EQ(FileSync::Commits(), start + 3);
}

} // namespace
} // namespace mk

namespace mk {
namespace {

// Faults of the store: what each leaves on disk and what Fault() says.

// A write that fails inside a group rolls back the writes before it and is followed by none:
// the group lands whole or not at all, and the store says why.
TEST(SqlitePrefsStoreTest, GroupWithAFailedWriteLeavesNothing) {
    test::TempFolder folder;
    QuietLog quiet;
    {
        SqlitePrefsStore store(folder.Path());
        ASSERT_TRUE(store.IsOpen()) << store.Problem();
        store.SetInt("Coin", 300);
        ScopedEnv failing("MERGEKEEP_TEST_STORE_FAIL_FROM_WRITE", "2");
        StoreTestHook::Restart();
        PrefsStore::WriteGroup group(store);
        store.SetInt("Coin", 100);   // write 1 lands in the transaction
        store.SetString("Box", "9"); // write 2 fails, as on a full disk
        store.SetInt("Level", 2);    // not tried
        EXPECT_FALSE(group.Commit());
        EXPECT_EQ(store.Fault().kind, StoreFault::Kind::DiskFull);
        EXPECT_NE(store.Fault().cause.find("full"), std::string::npos) << store.Fault().cause;
        EXPECT_EQ(store.GetInt("Coin"), 300) << "the group's first write is rolled back";
    }
    StoreTestHook::Restart();
    SqlitePrefsStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Coin"), 300);
    EXPECT_FALSE(store.HasKey("Box"));
    EXPECT_FALSE(store.HasKey("Level"));
    store.SetInt("Coin", 5);
    EXPECT_FALSE(store.Fault().Any()) << "a write that lands again ends the fault";
}

// A folder standing where the store file goes is left alone, never replaced by a fresh store.
TEST(SqlitePrefsStoreTest, FolderInPlaceOfTheFileIsLeftAlone) {
    test::TempFolder folder;
    QuietLog quiet;
    fs::create_directory(folder.Path() / "prefs.sqlite");
    test::WriteFile(folder.Path() / "prefs.sqlite" / "keep", "x");
    SqlitePrefsStore store(folder.Path());
    EXPECT_EQ(store.GetState(), SqlitePrefsStore::State::Failed);
    EXPECT_EQ(store.Fault().kind, StoreFault::Kind::NotAFile);
    EXPECT_NE(store.Problem().find("is a folder"), std::string::npos) << store.Problem();
    EXPECT_EQ(test::ReadFile(folder.Path() / "prefs.sqlite" / "keep"), "x");
    PrefsStore::WriteGroup group(store);
    store.SetInt("Coin", 1);
    EXPECT_FALSE(group.Commit());
}

// A reader sees the stored values and writes nothing: its sets do nothing and its groups
// answer that nothing landed. A reader of a folder without a store makes none.
TEST(SqlitePrefsStoreTest, ReadOnlyStoreReadsAndNeverWrites) {
    test::TempFolder folder;
    QuietLog quiet;
    {
        SqlitePrefsStore writer(folder.Path());
        writer.SetInt("Coin", 7);
    }
    {
        SqlitePrefsStore reader(folder.Path(), SqlitePrefsStore::Access::ReadOnly);
        ASSERT_EQ(reader.GetState(), SqlitePrefsStore::State::ReadOnly) << reader.Problem();
        EXPECT_EQ(reader.GetInt("Coin"), 7);
        PrefsStore::WriteGroup group(reader);
        reader.SetInt("Coin", 8);
        EXPECT_FALSE(group.Commit());
    }
    SqlitePrefsStore writer(folder.Path());
    EXPECT_EQ(writer.GetInt("Coin"), 7);

    test::TempFolder empty;
    SqlitePrefsStore nothing(empty.Path(), SqlitePrefsStore::Access::ReadOnly);
    EXPECT_EQ(nothing.GetState(), SqlitePrefsStore::State::Failed);
    EXPECT_FALSE(fs::exists(empty.Path() / "prefs.sqlite"));
}

// A page that learns another tab writes the store blocks this copy's writes.
TEST(SqlitePrefsStoreTest, BlockedWritesDoNothing) {
    test::TempFolder folder;
    SqlitePrefsStore store(folder.Path());
    store.SetInt("Coin", 1);
    store.BlockWrites({StoreFault::Kind::OtherWriter, "another tab"});
    store.SetInt("Coin", 2);
    PrefsStore::WriteGroup group(store);
    store.SetInt("Coin", 3);
    EXPECT_FALSE(group.Commit());
    EXPECT_EQ(store.GetInt("Coin"), 1);
    EXPECT_EQ(store.Fault().kind, StoreFault::Kind::OtherWriter);
}

TEST(SqlitePrefsStoreTest, FaultKindsFollowTheSystemError) {
    const std::pair<int, StoreFault::Kind> cases[] = {
        {ENOSPC, StoreFault::Kind::DiskFull}, {EDQUOT, StoreFault::Kind::DiskFull},
        {EROFS, StoreFault::Kind::ReadOnly},  {EACCES, StoreFault::Kind::ReadOnly},
        {EISDIR, StoreFault::Kind::NotAFile}, {EIO, StoreFault::Kind::DiskError},
        {ENOMEM, StoreFault::Kind::Other},
    };
    for (const auto& [error, kind] : cases)
        EXPECT_EQ(StoreFault::FromErrno(error), kind) << std::strerror(error);
}

} // namespace
} // namespace mk
