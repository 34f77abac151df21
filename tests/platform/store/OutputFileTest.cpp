// Output files (the record, the final dump, screenshots): never a store file, never through a
// link, 0644 less the umask.

#include "platform/store/OutputFile.h"

#include "platform/PrefsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/SqlitePrefsStore.h"

#include <sys/stat.h>
#include <unistd.h>

namespace mk {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
    OutputFileTest() {
        Log::SetConsole(false);
        // The protected folder is set through a static call and not per object, so it would
        // outlast this test. The destructor therefore sets it back to an empty path.
        OutputFile::ProtectStoreIn(data.Path());
    }
    ~OutputFileTest() override {
        OutputFile::ProtectStoreIn({});
        Log::SetConsole(true);
    }
    test::TempFolder data;
    test::TempFolder out;
};

TEST_F(OutputFileTest, StoreFilesAreRefusedUnderEveryName) {
    {
        SqlitePrefsStore store(data.Path());
        store.SetInt("Coin", 400);
        fs::create_hard_link(data.Path() / "prefs.sqlite", out.Path() / "other-name");
        // Comparing plain names would not be enough here. The path through "sub" names the store
        // although no such folder is made, and the hard link is the same file under a name in a
        // different folder.
        const fs::path names[] = {data.Path() / "prefs.sqlite", data.Path() / "prefs.sqlite-wal",
                                  data.Path() / "prefs.lock",
                                  data.Path() / "sub" / ".." / "prefs.sqlite",
                                  out.Path() / "other-name"};
        for (const fs::path& name : names) {
            const std::string why = OutputFile::Write(name, "replay text");
            EXPECT_NE(why.find("is not overwritten"), std::string::npos) << name << ": " << why;
        }
    }
    // The first store was closed at the end of the block above. Opening it anew and finding 400
    // shows that the file itself was left whole.
    SqlitePrefsStore store(data.Path());
    EXPECT_EQ(store.GetState(), SqlitePrefsStore::State::Open) << store.Problem();
    EXPECT_EQ(store.GetInt("Coin"), 400);
}

TEST_F(OutputFileTest, FinalLinkIsNotFollowed) {
    test::WriteFile(out.Path() / "target", "keep");
    fs::create_symlink(out.Path() / "target", out.Path() / "record.txt");
    const std::string why = OutputFile::Write(out.Path() / "record.txt", "x");
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
    // Besides the refusal, the file behind the link must keep its text.
    EXPECT_EQ(test::ReadFile(out.Path() / "target"), "keep");
}

TEST_F(OutputFileTest, NewFileIs0644LessTheUmaskAndAnOldOneIsReplacedWhole) {
    // The umask belongs to the whole process, so the old one is kept and put back before the last
    // check.
    const mode_t old = ::umask(022);
    EXPECT_EQ(OutputFile::Write(out.Path() / "a.txt", "a longer first text"), "");
    EXPECT_EQ(test::ModeOf(out.Path() / "a.txt"), 0644);
    EXPECT_EQ(OutputFile::Write(out.Path() / "a.txt", "short"), "");
    // The second text is shorter on purpose: written over the first without cutting it off, the
    // file would read "shortger first text".
    EXPECT_EQ(test::ReadFile(out.Path() / "a.txt"), "short");
    ::umask(077);
    EXPECT_EQ(OutputFile::Write(out.Path() / "b.txt", "b"), "");
    // 0644 less 077 leaves 0600.
    EXPECT_EQ(test::ModeOf(out.Path() / "b.txt"), 0600);
    ::umask(old);
    // A missing parent folder is reported and not created.
    EXPECT_NE(OutputFile::Write(out.Path() / "missing" / "c.txt", "c").find("cannot open"),
              std::string::npos);
}

} // namespace
} // namespace mk
