// One writer per data folder, and no descriptor of the database file opened or closed beside
// SQLite's own.

#include "platform/store/StoreLock.h"

#include "platform/PrefsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/SqlitePrefsStore.h"

#include <cstdint>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mk {
namespace {

namespace fs = std::filesystem;

// True when another process holds a lock on any byte of `file`, as a second process sees it
// (a process never sees its own POSIX locks, so a child asks).
bool OthersLock(const fs::path& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        struct flock query {};
        query.l_type = F_WRLCK;
        query.l_whence = SEEK_SET;
        query.l_start = 0;
        query.l_len = 0; // the whole file, SQLite's lock bytes at 1 GiB too
        const bool locked = fd >= 0 && ::fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
        ::_exit(locked ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(StoreLockTest, SecondWriterOnAFolderIsRefusedUntilTheFirstEnds) {
    test::TempFolder folder;
    Log::SetConsole(false);
    auto first = std::make_unique<SqlitePrefsStore>(folder.Path());
    ASSERT_EQ(first->GetState(), SqlitePrefsStore::State::Open) << first->Problem();
    first->SetInt("Coin", 400);
    {
        SqlitePrefsStore second(folder.Path());
        EXPECT_EQ(second.GetState(), SqlitePrefsStore::State::Failed);
        EXPECT_EQ(second.Fault().kind, StoreFault::Kind::InUse);
        EXPECT_NE(second.Problem().find("already open"), std::string::npos) << second.Problem();
        second.SetInt("Coin", 0);
    }
    EXPECT_EQ(first->GetInt("Coin"), 400);
    // Another process is refused the same way.
    const pid_t child = ::fork();
    if (child == 0) {
        SqlitePrefsStore other(folder.Path());
        ::_exit(other.Fault().kind == StoreFault::Kind::InUse ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "a second process must be refused";
    first.reset();
    SqlitePrefsStore again(folder.Path());
    EXPECT_EQ(again.GetState(), SqlitePrefsStore::State::Open) << again.Problem();
    EXPECT_EQ(again.GetInt("Coin"), 400);
    Log::SetConsole(true);
}

// The live store's SQLite locks on its file stay while the same process opens a refused
// second writer and a reader: neither opens and closes a descriptor of the file beside
// SQLite's (a close drops every POSIX lock of the process on the file).
TEST(StoreLockTest, OtherStoresOnTheFolderKeepTheLiveStoresLocks) {
    test::TempFolder folder;
    Log::SetConsole(false);
    SqlitePrefsStore live(folder.Path());
    ASSERT_TRUE(live.IsOpen()) << live.Problem();
    live.SetInt("Coin", 1); // in WAL mode the connection now keeps a shared lock on the file
    const fs::path file = live.FilePath();
    ASSERT_TRUE(OthersLock(file)) << "the check must see SQLite's lock to prove anything";
    {
        SqlitePrefsStore refused(folder.Path());
        SqlitePrefsStore reader(folder.Path(), SqlitePrefsStore::Access::ReadOnly);
        EXPECT_EQ(reader.GetInt("Coin"), 1);
    }
    EXPECT_TRUE(OthersLock(file)) << "another store on the folder dropped the live store's locks";
    live.SetInt("Coin", 2);
    EXPECT_EQ(live.GetInt("Coin"), 2);

    // What the check catches: a descriptor of our own opened and closed beside SQLite's.
    const int fd = ::open(file.c_str(), O_RDWR);
    ::close(fd);
    EXPECT_FALSE(OthersLock(file)) << "closing a descriptor of the file drops SQLite's locks";
    Log::SetConsole(true);
}

TEST(StoreLockTest, LockFileIsOwnerOnlyAndNeverFollowedThroughALink) {
    test::TempFolder folder;
    {
        StoreLock lock(folder.Path());
        ASSERT_TRUE(lock.Held()) << lock.Problem();
        EXPECT_EQ(test::ModeOf(folder.Path() / "prefs.lock"), 0600);
        StoreLock second(folder.Path());
        EXPECT_EQ(second.GetOutcome(), StoreLock::Outcome::InUse);
    }
    test::TempFolder linked;
    fs::create_symlink(folder.Path() / "elsewhere", linked.Path() / "prefs.lock");
    StoreLock lock(linked.Path());
    EXPECT_EQ(lock.GetOutcome(), StoreLock::Outcome::Failed);
    EXPECT_FALSE(fs::exists(folder.Path() / "elsewhere"));
}

} // namespace
} // namespace mk
