#include "platform/store/SqlitePrefsStore.h"

#include "platform/core/Log.h"
#include "platform/store/FileSync.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

namespace mk {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;
constexpr int kBusyTimeoutMs = 2000;

// One row per key; `kind` is the PrefsKind number (0 int, 1 float, 2 string) and `value`
// has no declared type, so SQLite keeps each value exactly as bound.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "kind INTEGER NOT NULL, "
                                     "value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, "
                                "value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string SystemError(int error) {
    return std::generic_category().message(error);
}

// SQLite reads a null text pointer as SQL NULL, so an empty key or value needs a real one.
const char* TextPointer(std::string_view text) {
    return text.data() ? text.data() : "";
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, TextPointer(text), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// Makes every missing folder of `folder`, each with mode 0700; existing ones are left as is.
bool MakeFolders(const fs::path& folder, std::string& why) {
    if (folder.empty()) {
        why = "no data folder given";
        return false;
    }
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        // A folder that is there already is not made again: the browser's file system
        // answers mkdir("/") with EINVAL, not EEXIST.
        std::error_code there;
        if (fs::is_directory(partial, there))
            continue;
        if (::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST) {
            why = "cannot create folder " + partial.string() + ": " + SystemError(errno);
            return false;
        }
    }
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        why = folder.string() + " is not a folder";
        return false;
    }
    return true;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

// Runs a statement that yields at most one row; `firstColumn` gets that row's first column.
int RunSingle(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK)
        return code;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW && firstColumn) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

} // namespace

std::optional<fs::path> SqlitePrefsStore::DataFolder(std::string_view explicitDir) {
    if (!explicitDir.empty())
        return fs::path(explicitDir);
    // A relative XDG_DATA_HOME is not valid and is ignored, as for an unset one.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return fs::path(dataHome) / "mergekeep";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return fs::path(home) / ".local" / "share" / "mergekeep";
    return std::nullopt;
}

SqlitePrefsStore::SqlitePrefsStore(const fs::path& folder) : filePath(folder / kFileName) {
    std::string why;
    if (!MakeFolders(folder, why)) {
        Fail(why);
        return;
    }
    OpenResult result = OpenFile(why);
    if (result == OpenResult::Ok) {
        state = State::Open;
        return;
    }
    Close();
    if (result == OpenResult::Failed) {
        Fail(why);
        return;
    }

    problem = why;
    if (!MoveDamagedAside())
        return;
    Log::Error("preference store " + filePath.string() + " is damaged (" + why + "); moved it to " +
               damagedCopy.string() + " and started a fresh store");
    result = OpenFile(why);
    if (result != OpenResult::Ok) {
        Close();
        Fail("cannot start a fresh store after moving the damaged one aside: " + why);
        return;
    }
    state = State::Recovered;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

void SqlitePrefsStore::Fail(std::string why) {
    state = State::Failed;
    problem = std::move(why);
    Log::Error("preference store " + filePath.string() + " not available, progress will not " +
               "be saved: " + problem);
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::OpenFile(std::string& why) {
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        const std::string path = filePath.string() + std::string(suffix);
        std::error_code error;
        if (fs::is_symlink(path, error)) {
            why = path + " is a symbolic link; the store is never opened through one, " +
                  "remove it or put the real file there";
            return OpenResult::Failed;
        }
    }
    // The file is made here, not by SQLite, so that it never exists with a wider mode;
    // SQLite gives its -wal and -shm files the same mode as the database file. O_NOFOLLOW
    // keeps a link made after the check above from being followed.
    int fd = ::open(filePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode);
    if (fd < 0) {
        why = "cannot open " + filePath.string() + ": " + SystemError(errno);
        return OpenResult::Failed;
    }
    if (::fchmod(fd, kFileMode) != 0) {
        why = "cannot restrict " + filePath.string() + " to its owner: " + SystemError(errno);
        ::close(fd);
        return OpenResult::Failed;
    }
    ::close(fd);

    auto failure = [&](int code, std::string_view step) {
        why = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };

    int code = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK)
        return failure(code, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known sound, closing must not fold the journal into it or delete
    // the journal: a damaged file goes aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    code = RunSingle(db, "PRAGMA quick_check", &check);
    if (code != SQLITE_OK)
        return failure(code, "check");
    if (check != "ok") {
        // The check lists one problem a line; the report keeps to one line.
        for (char& c : check)
            if (c == '\n')
                c = ';';
        why = "check: " + check;
        return OpenResult::Damaged;
    }

    std::string journal;
    code = RunSingle(db, "PRAGMA journal_mode = WAL", &journal);
    if (code != SQLITE_OK)
        return failure(code, "journal");
    if (journal != "wal")
        Log::Error("preference store " + filePath.string() + ": no WAL journal here, using " +
                   journal);
    code = RunSingle(db, "PRAGMA synchronous = NORMAL");
    if (code != SQLITE_OK)
        return failure(code, "synchronous");
    code = RunSingle(db, kCreateTable);
    if (code != SQLITE_OK)
        return failure(code, "table");

    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelect, &selectStatement},
        {kUpsert, &upsertStatement},
        {kDelete, &deleteStatement},
        {kDeleteAll, &deleteAllStatement},
    };
    for (auto [sql, statement] : statements) {
        code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) {
            // The table exists with another layout: this is not a store we can read.
            OpenResult result = failure(code, "layout");
            return (code & 0xff) == SQLITE_ERROR ? OpenResult::Damaged : result;
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

void SqlitePrefsStore::Close() {
    for (sqlite3_stmt** statement :
         {&selectStatement, &upsertStatement, &deleteStatement, &deleteAllStatement}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db) {
        sqlite3_close(db);
        db = nullptr;
    }
}

bool SqlitePrefsStore::MoveDamagedAside() {
    const std::string base = filePath.string() + ".damaged-" + UtcStamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);

    // The companions move too: left behind, an old WAL would be replayed into the fresh store.
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        std::string from = filePath.string() + std::string(suffix);
        if (!suffix.empty() && !Exists(from))
            continue;
        if (std::rename(from.c_str(), (target + std::string(suffix)).c_str()) != 0) {
            Fail("the file is damaged (" + problem + ") and cannot be moved aside to " + target +
                 std::string(suffix) + ": " + SystemError(errno));
            return false;
        }
    }
    damagedCopy = target;
    return true;
}

bool SqlitePrefsStore::SelectRow(std::string_view key) const {
    if (!selectStatement)
        return false;
    BindText(selectStatement, 1, key);
    int code = sqlite3_step(selectStatement);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        Log::Error("preference store: cannot read \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(db));
    FinishRead();
    return false;
}

void SqlitePrefsStore::FinishRead() const {
    sqlite3_reset(selectStatement);
    sqlite3_clear_bindings(selectStatement);
}

template <typename T, typename Extract>
T SqlitePrefsStore::Read(std::string_view key, PrefsKind kind, T fallback, Extract extract) const {
    if (!SelectRow(key))
        return fallback;
    T result = sqlite3_column_int(selectStatement, 0) == static_cast<int>(kind)
                   ? extract(selectStatement)
                   : std::move(fallback);
    FinishRead();
    return result;
}

std::optional<PrefsKind> SqlitePrefsStore::KindOf(std::string_view key) const {
    if (!SelectRow(key))
        return std::nullopt;
    int kind = sqlite3_column_int(selectStatement, 0);
    FinishRead();
    if (kind < static_cast<int>(PrefsKind::Int) || kind > static_cast<int>(PrefsKind::String))
        return std::nullopt;
    return static_cast<PrefsKind>(kind);
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) const {
    return Read(key, PrefsKind::Int, defaultValue,
                [](sqlite3_stmt* row) { return sqlite3_column_int(row, 1); });
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read(key, PrefsKind::Float, defaultValue, [](sqlite3_stmt* row) {
        return static_cast<float>(sqlite3_column_double(row, 1));
    });
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read(key, PrefsKind::String, std::string(defaultValue), [](sqlite3_stmt* row) {
        const unsigned char* text = sqlite3_column_text(row, 1);
        int length = sqlite3_column_bytes(row, 1);
        return text ? std::string(reinterpret_cast<const char*>(text), length) : std::string();
    });
}

bool SqlitePrefsStore::BeginWrite(std::string_view key, PrefsKind kind) {
    if (!upsertStatement)
        return false;
    BindText(upsertStatement, 1, key);
    sqlite3_bind_int(upsertStatement, 2, static_cast<int>(kind));
    return true;
}

void SqlitePrefsStore::FinishWrite(std::string_view key) {
    RunOn(upsertStatement, "store", key);
}

void SqlitePrefsStore::RunOn(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    // Outside an explicit transaction each statement commits by itself: when step returns
    // SQLITE_DONE the change is in the journal file.
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE)
        Log::Error("preference store: cannot " + std::string(what) + " \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(db));
    else if (sqlite3_get_autocommit(db))
        FileSync::AfterCommit();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    if (!BeginWrite(key, PrefsKind::Int))
        return;
    sqlite3_bind_int(upsertStatement, 3, value);
    FinishWrite(key);
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    if (!BeginWrite(key, PrefsKind::Float))
        return;
    sqlite3_bind_double(upsertStatement, 3, static_cast<double>(value));
    FinishWrite(key);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    if (!BeginWrite(key, PrefsKind::String))
        return;
    BindText(upsertStatement, 3, value);
    FinishWrite(key);
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    if (!deleteStatement)
        return;
    BindText(deleteStatement, 1, key);
    RunOn(deleteStatement, "delete", key);
}

void SqlitePrefsStore::DeleteAll() {
    if (deleteAllStatement)
        RunOn(deleteAllStatement, "delete", "every key");
}

std::optional<std::string> SqlitePrefsStore::EntryText(std::string_view key) const {
    if (KindOf(key))
        return PrefsStore::EntryText(key);
    // No entry, or one of a kind this program does not know: its value as SQLite gives it.
    if (!SelectRow(key))
        return std::nullopt;
    const unsigned char* text = sqlite3_column_text(selectStatement, 1);
    const int length = sqlite3_column_bytes(selectStatement, 1);
    std::string value = text ? std::string(reinterpret_cast<const char*>(text), length) : "";
    FinishRead();
    return value;
}

void SqlitePrefsStore::Exec(const char* sql, std::string_view what) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
        Log::Error("preference store: cannot " + std::string(what) + ": " +
                   (message ? message : sqlite3_errmsg(db)));
    sqlite3_free(message);
}

void SqlitePrefsStore::BeginWrites() {
    if (!db || openGroups++ > 0)
        return;
    // IMMEDIATE takes the write lock now, so no write of the group can find it taken.
    Exec("BEGIN IMMEDIATE", "start a group of writes");
}

void SqlitePrefsStore::CommitWrites() {
    if (!db || openGroups == 0 || --openGroups > 0)
        return;
    Exec("COMMIT", "commit a group of writes");
    // A commit that failed leaves the transaction open: roll it back so the next write
    // commits by itself again, as every write outside a group does.
    if (!sqlite3_get_autocommit(db))
        Exec("ROLLBACK", "roll back a group of writes");
    else
        FileSync::AfterCommit();
}

} // namespace mk
