#pragma once

#include "platform/store/PrefsStore.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace mk {

// The preference store kept in an SQLite file, prefs.sqlite, in the player's data folder.
//
// Every set is one committed transaction (the WAL journal with synchronous NORMAL): once a
// set returns, a crash or kill of the game cannot lose it, and cannot corrupt the file. Sets
// inside a WriteGroup share one transaction, committed when the outermost group ends. The
// file and its journal companions are readable and writable by their owner only (0600).
//
// A store file (or journal companion) that is a symbolic link is refused: the store is Failed
// and Problem() says so. Following it would write the player's data wherever it points.
//
// Opening checks the file. A damaged one (not a database, or failing the quick check) is
// renamed, with its -wal and -shm companions, to prefs.sqlite.damaged-<UTC time>, an error
// line says where it went, and a fresh empty store starts. It is never deleted. Other open
// failures (a folder that cannot be made or written) leave the store Failed: gets return
// their defaults, sets do nothing, and Problem() tells why.
class SqlitePrefsStore final : public PrefsStore {
public:
    enum class State {
        Open,      // the file opened and checked sound
        Recovered, // the file was damaged: moved to DamagedCopy(), this is a fresh store
        Failed,    // no store: see Problem()
    };

    static constexpr std::string_view kFileName = "prefs.sqlite";

    // The player's data folder: `explicitDir` when not empty (the --data-dir setting), else
    // $XDG_DATA_HOME/mergekeep when that is an absolute path, else
    // $HOME/.local/share/mergekeep; nothing when none of these is known.
    static std::optional<std::filesystem::path> DataFolder(std::string_view explicitDir);

    // Opens or creates `folder`/prefs.sqlite; missing folders are made with mode 0700.
    explicit SqlitePrefsStore(const std::filesystem::path& folder);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    State GetState() const { return state; }
    bool IsOpen() const { return state != State::Failed; }
    // Why the store failed, or what was wrong with the damaged file; empty when Open.
    const std::string& Problem() const { return problem; }
    // Where the damaged file went; empty unless Recovered.
    const std::filesystem::path& DamagedCopy() const { return damagedCopy; }
    const std::filesystem::path& FilePath() const { return filePath; }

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
    void CommitWrites() override;

private:
    enum class OpenResult { Ok, Damaged, Failed };

    std::filesystem::path filePath;
    State state = State::Failed;
    std::string problem;
    std::filesystem::path damagedCopy;
    int openGroups = 0; // WriteGroups alive; the transaction is open while above 0

    sqlite3* db = nullptr;
    // Statements prepared once at open and reused by every call.
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;

    OpenResult OpenFile(std::string& why);
    void Close();
    bool MoveDamagedAside();
    void Fail(std::string why);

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
    void RunOn(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    void Exec(const char* sql, std::string_view what);
};

} // namespace mk
