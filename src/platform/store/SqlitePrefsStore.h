#pragma once

#include "platform/store/PrefsStore.h"
#include "platform/store/StoreFault.h"
#include "platform/store/StoreLock.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace mk {

// The preference store kept in an SQLite file, prefs.sqlite, in the player's data folder.
//
// Every set is one committed transaction: once a set returns, a crash or kill of the game
// cannot lose it, and cannot corrupt the file. The journal that makes it so is WAL with
// synchronous NORMAL on the desktop; in the browser a rollback journal that each commit
// empties (see Journal), so that between writes the store's files keep a constant size. Sets
// inside a WriteGroup share one transaction, committed when the outermost group ends; a write
// of the group that fails rolls the whole group back, and the group's later writes are not
// tried. The file and its journal companions are readable and writable by their owner only
// (0600).
//
// One writer per folder: a store opened for writing first takes the folder's lock
// (StoreLock, prefs.lock beside the file). When another copy of the game holds it, the store
// is Failed with the fault InUse and the database file is not touched. A store opened
// ReadOnly (a tool that only reads) takes no lock and never writes.
//
// The store never opens or closes a descriptor of the database file while SQLite may hold
// one: closing any descriptor of a file drops every POSIX lock the process holds on it,
// SQLite's too. The file is made here only when it does not exist yet (a new file cannot be
// held by anyone), its mode is set by path, and SQLite refuses a link in its place.
//
// A store file (or journal companion) that is a symbolic link is refused: the store is Failed
// and Problem() says so. Following it would write the player's data wherever it points.
//
// Opening checks the file. A damaged one (not a database, or failing the quick check) is
// renamed, with its -wal and -shm companions, to prefs.sqlite.damaged-<UTC time>, an error
// line says where it went, and a fresh empty store starts. It is never deleted. A file that
// is there but may not be written (a read-only folder or file) is opened for reading: the
// player's progress shows, and Fault() says that nothing will be saved. Other open failures
// (no folder, a folder in the file's place, a disk that is full before the store could be
// made) leave the store Failed: gets return their defaults, sets do nothing, Problem() tells
// why and Fault() gives its kind. A failed write keeps its cause in Fault() until a later
// write lands again.
class SqlitePrefsStore final : public PrefsStore {
public:
    enum class State {
        Open,      // the file opened and checked sound
        Recovered, // the file was damaged: moved to DamagedCopy(), this is a fresh store
        ReadOnly,  // opened for reading only: asked so, or the file may not be written
        Failed,    // no store: see Problem() and Fault()
    };
    enum class Access {
        Write,    // the game: takes the folder's lock, makes what is missing
        ReadOnly, // a tool that only reads: no lock, nothing made or written
    };

    // How a commit reaches the file.
    enum class Journal {
        // The WAL journal (synchronous NORMAL), folded into the file now and then; it may stay
        // a few MB on disk. The desktop's: a write costs one append.
        WriteAhead,
        // A rollback journal that each commit empties (synchronous FULL): between writes the
        // folder holds the store file, whole, its size that of the data, and an empty
        // journal. The page's, which copies every changed file of the folder to the browser's
        // database after each commit: a save then copies the same few pages after 10,000
        // saves as after one. (Emptied rather than removed: the page's SQLite holds its lock
        // for the connection's life, and with it keeps a journal it would remove, bytes and
        // all.)
        Rollback,
    };
#ifdef __EMSCRIPTEN__
    static constexpr Journal kPlatformJournal = Journal::Rollback;
#else
    static constexpr Journal kPlatformJournal = Journal::WriteAhead;
#endif

    static constexpr std::string_view kFileName = "prefs.sqlite";

    // The player's data folder: `explicitDir` when not empty (the --data-dir setting), else
    // $XDG_DATA_HOME/mergekeep when that is an absolute path, else
    // $HOME/.local/share/mergekeep; nothing when none of these is known.
    static std::optional<std::filesystem::path> DataFolder(std::string_view explicitDir);

    // Opens or creates `folder`/prefs.sqlite; missing folders are made with mode 0700. Read-only
    // access opens an existing file only. A writer puts the file in `journal`'s mode; a file
    // kept in the other mode is switched, its pending writes folded in first.
    explicit SqlitePrefsStore(const std::filesystem::path& folder, Access access = Access::Write,
                              Journal journal = kPlatformJournal);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    State GetState() const {
        return state;
    }
    // True when the store can be read (Open, Recovered or ReadOnly).
    bool IsOpen() const {
        return state != State::Failed;
    }
    // Why the store failed, or what was wrong with the damaged file; empty when Open.
    const std::string& Problem() const {
        return problem;
    }
    // Where the damaged file went; empty unless Recovered.
    const std::filesystem::path& DamagedCopy() const {
        return damagedCopy;
    }
    const std::filesystem::path& FilePath() const {
        return filePath;
    }

    std::optional<PrefsKind> KindOf(std::string_view key) const override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;

    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetFloat(std::string_view key, float value) override;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    std::optional<std::string> EntryText(std::string_view key) const override;
    void BeginWrites() override;
    bool CommitWrites() override;

private:
    enum class OpenResult { Ok, Damaged, Failed };

    std::filesystem::path filePath;
    State state = State::Failed;
    std::string problem;
    std::filesystem::path damagedCopy;
    int openGroups = 0;       // WriteGroups alive; the transaction is open while above 0
    bool groupFailed = false; // a write of the open group failed: it ends in a rollback
    bool readOnly = false;
    Journal journal = kPlatformJournal;
    bool immutable = false;          // read as the file stands: no locks, no journal (see OpenFile)
    std::unique_ptr<StoreLock> lock; // held for the store's life when writing

    sqlite3* db = nullptr;
    // Statements prepared once at open and reused by every call.
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;

    // The file's place: false (after Fail) when something other than a file stands there.
    bool CheckPlace();
    // Takes the folder's lock; false (after Fail) when another copy holds it. Switches to
    // reading only when the folder or file may not be written.
    bool TakeLock(const std::filesystem::path& folder);
    OpenResult OpenFile(std::string& why, StoreFault::Kind& kind);
    template <typename Failure>
    OpenResult PrepareStatements(Failure failure);
    void Close();
    bool MoveDamagedAside();
    void Fail(std::string why, StoreFault::Kind kind = StoreFault::Kind::Other);
    // Notes a write that failed with SQLite's `code`: the fault, the log line, the group.
    void WriteFailed(int code, std::string_view what, std::string_view key, bool injected);
    // After every commit that landed.
    void Committed();

    // Runs the select for `key`; true with the row current when the key exists. The caller
    // reads the columns, then calls FinishRead().
    bool SelectRow(std::string_view key) const;
    void FinishRead() const;
    // The value under `key` when it is of `kind`, taken from the row by `extract`.
    template <typename T, typename Extract>
    T Read(std::string_view key, PrefsKind kind, T fallback, Extract extract) const;
    // Binds key and kind; the caller binds the value (parameter 3), then calls FinishWrite().
    bool BeginWrite(std::string_view key, PrefsKind kind);
    void FinishWrite(std::string_view key);
    // Runs a data write; false when it did not land (or was not tried: blocked, or in a
    // group that has already failed).
    bool RunOn(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    // Runs `sql`; false, with an error line, when it fails.
    bool Exec(const char* sql, std::string_view what);
};

} // namespace mk
