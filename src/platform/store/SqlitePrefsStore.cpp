#include "platform/store/SqlitePrefsStore.h"

#include "platform/core/Log.h"
#include "platform/store/FileSync.h"
#include "platform/store/StoreTestHook.h"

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

// The store file's name suffixes: the file itself, then what SQLite may keep beside it (the
// WAL journal and its index, a rollback journal left by a commit that was cut off).
constexpr std::string_view kFileAndCompanions[] = {"", "-wal", "-shm", "-journal"};

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string SystemError(int error) {
    return std::generic_category().message(error);
}

#ifdef SQLITE_OPEN_NOFOLLOW
constexpr int kNoFollow = SQLITE_OPEN_NOFOLLOW;
#else
constexpr int kNoFollow = 0;
#endif

// The fault of a failed SQLite call: the system's error number when SQLite kept one (a full
// disk may come back as an I/O error whose number is ENOSPC), else SQLite's code.
StoreFault::Kind FaultKind(int code, int systemError) {
    if (systemError != 0) {
        if (StoreFault::Kind kind = StoreFault::FromErrno(systemError);
            kind != StoreFault::Kind::Other)
            return kind;
    }
    switch (code & 0xff) {
    case SQLITE_FULL:
        return StoreFault::Kind::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return StoreFault::Kind::ReadOnly;
    case SQLITE_IOERR:
        return StoreFault::Kind::DiskError;
    default:
        return StoreFault::Kind::Other;
    }
}

// SQLite's message with the system's cause when there is one: "disk I/O error (No space left
// on device)".
std::string FailureText(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0)
        text += " (" + SystemError(error) + ")";
    return text;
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
bool MakeFolders(const fs::path& folder, std::string& why, StoreFault::Kind& kind) {
    kind = StoreFault::Kind::NoFolder;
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
            const int error = errno;
            why = "cannot create folder " + partial.string() + ": " + SystemError(error);
            if (StoreFault::FromErrno(error) == StoreFault::Kind::DiskFull)
                kind = StoreFault::Kind::DiskFull;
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

// Whether a journal beside `file` holds writes the file alone does not show (committed ones
// in a WAL, or a rollback journal of a commit that was cut off).
bool JournalPending(const fs::path& file) {
    for (std::string_view suffix : {"-wal", "-journal"}) {
        const fs::path journal = file.string() + std::string(suffix);
        std::error_code error;
        if (Exists(journal) && fs::file_size(journal, error) != 0)
            return true;
    }
    return false;
}

// A file: URI of `path` with `query`; the bytes a URI reserves are %-escaped.
std::string FileUri(const fs::path& path, std::string_view query) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || byte < 0x21 || byte >= 0x7f) {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + std::string(query);
}

// A store that may still be read, without its journal companions, for these faults.
bool ShowsWithoutWriting(StoreFault::Kind kind) {
    return kind == StoreFault::Kind::DiskFull || kind == StoreFault::Kind::ReadOnly;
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

SqlitePrefsStore::SqlitePrefsStore(const fs::path& folder, Access access, Journal journal)
    : filePath(folder / kFileName), readOnly(access == Access::ReadOnly), journal(journal) {
    std::string why;
    StoreFault::Kind kind = StoreFault::Kind::Other;
    if (readOnly) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            Fail("no data folder at " + folder.string(), StoreFault::Kind::NoFolder);
            return;
        }
    } else if (!MakeFolders(folder, why, kind)) {
        Fail(why, kind);
        return;
    }
    if (!CheckPlace() || (!readOnly && !TakeLock(folder)))
        return;
    if (readOnly && !Exists(filePath)) {
        const StoreFault::Kind why =
            Fault().Any() ? Fault().kind : StoreFault::Kind::NoFolder; // NoFolder: nothing there
        Fail("there is no store at " + filePath.string() + " to read", why);
        return;
    }
    OpenResult result = OpenFile(why, kind);
    if (result == OpenResult::Ok) {
        state = readOnly ? State::ReadOnly : State::Open;
        if (Fault().Any())
            Log::Error("preference store " + filePath.string() + ": " + Fault().cause +
                       "; progress is shown but not saved");
        return;
    }
    Close();
    // With writes still in a journal the file alone would show older (or half-written)
    // progress.
    const bool journalEmpty = !JournalPending(filePath);
    // A folder that may not be written (found so when taking the lock) has no writer.
    const bool unwritable = Fault().kind == StoreFault::Kind::ReadOnly;
    if (result == OpenResult::Failed && (ShowsWithoutWriting(kind) || unwritable) && journalEmpty) {
        // The disk is full or the folder locked before the journal's companions could be
        // made: the progress is still read from the file as it stands, and nothing is saved.
        const StoreFault cause = unwritable ? Fault() : StoreFault{kind, why};
        readOnly = true;
        immutable = true;
        if (OpenFile(why, kind) == OpenResult::Ok) {
            state = State::ReadOnly;
            SetFault(cause);
            Log::Error("preference store " + filePath.string() + ": " + cause.cause +
                       "; progress is shown but not saved");
            return;
        }
        Close();
        why = cause.cause;
        kind = cause.kind;
    }
    // A file that cannot be written cannot be moved aside either: it stays as it is.
    if (result == OpenResult::Failed || readOnly) {
        Fail(why, kind);
        return;
    }

    problem = why;
    if (!MoveDamagedAside())
        return;
    Log::Error("preference store " + filePath.string() + " is damaged (" + why + "); moved it to " +
               damagedCopy.string() + " and started a fresh store");
    result = OpenFile(why, kind);
    if (result != OpenResult::Ok) {
        Close();
        Fail("cannot start a fresh store after moving the damaged one aside: " + why, kind);
        return;
    }
    state = State::Recovered;
}

bool SqlitePrefsStore::CheckPlace() {
    struct stat info {};
    if (::lstat(filePath.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        return true; // missing, a file, or a link (refused with its own words when opened)
    Fail(filePath.string() + (S_ISDIR(info.st_mode) ? " is a folder" : " is not a file") +
             ", where the store file belongs; move it away to save progress",
         StoreFault::Kind::NotAFile);
    return false;
}

bool SqlitePrefsStore::TakeLock(const fs::path& folder) {
    lock = std::make_unique<StoreLock>(folder);
    if (lock->GetOutcome() == StoreLock::Outcome::InUse) {
        Fail("the game is already open on the data folder " + folder.string() + " (" +
                 lock->Problem() + ")",
             StoreFault::Kind::InUse);
        return false;
    }
    const bool folderWritable = ::access(folder.c_str(), W_OK) == 0;
    const bool fileWritable = !Exists(filePath) || ::access(filePath.c_str(), W_OK) == 0;
    if (folderWritable && fileWritable && lock->Held())
        return true;
    if (lock->GetOutcome() == StoreLock::Outcome::Failed && folderWritable) {
        Fail(lock->Problem(), StoreFault::FromErrno(lock->Error()));
        return false;
    }
    // The player's progress still shows; nothing will be saved, and the fault says so.
    readOnly = true;
    const std::string what =
        folderWritable ? filePath.string() : "the data folder " + folder.string();
    SetFault({StoreFault::Kind::ReadOnly, what + " may not be written"});
    return true;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

void SqlitePrefsStore::Fail(std::string why, StoreFault::Kind kind) {
    state = State::Failed;
    problem = std::move(why);
    SetFault({kind, problem});
    Log::Error("preference store " + filePath.string() + " not available, progress will not " +
               "be saved: " + problem);
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::OpenFile(std::string& why, StoreFault::Kind& kind) {
    kind = StoreFault::Kind::Other;
    for (std::string_view suffix : kFileAndCompanions) {
        const std::string path = filePath.string() + std::string(suffix);
        std::error_code error;
        if (fs::is_symlink(path, error)) {
            why = path + " is a symbolic link; the store is never opened through one, " +
                  "remove it or put the real file there";
            return OpenResult::Failed;
        }
    }
    if (!readOnly) {
        // A missing file is made here, not by SQLite, so that it never exists with a wider
        // mode; SQLite gives its -wal and -shm files the same mode as the database file. A
        // file made just now is held by no connection, so closing it drops no lock.
        struct stat info {};
        if (::lstat(filePath.c_str(), &info) != 0) {
            int fd = ::open(filePath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                            kFileMode);
            if (fd < 0) {
                kind = StoreFault::FromErrno(errno);
                why = "cannot create " + filePath.string() + ": " + SystemError(errno);
                return OpenResult::Failed;
            }
            const bool restricted = ::fchmod(fd, kFileMode) == 0;
            const int error = errno;
            ::close(fd);
            if (!restricted) {
                why =
                    "cannot restrict " + filePath.string() + " to its owner: " + SystemError(error);
                return OpenResult::Failed;
            }
        } else if ((info.st_mode & 0777) != kFileMode &&
                   ::chmod(filePath.c_str(), kFileMode) != 0) {
            // By path: opening the file to change its mode would be a descriptor of our own.
            kind = StoreFault::FromErrno(errno);
            why = "cannot restrict " + filePath.string() + " to its owner: " + SystemError(errno);
            return OpenResult::Failed;
        }
    }

    auto failure = [&](int code, std::string_view step) {
        kind = FaultKind(code, db ? sqlite3_system_errno(db) : 0);
        why = std::string(step) + ": " + FailureText(db, code);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };

    const int access = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // Immutable: no locks and no journal companions, the file read as it stands. Only where
    // no writer can be (this process holds the folder's lock, or nobody may write there).
    const std::string name = immutable ? FileUri(filePath, "?immutable=1") : filePath.string();
    int code = sqlite3_open_v2(
        name.c_str(), &db,
        access | SQLITE_OPEN_NOMUTEX | kNoFollow | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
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

    if (readOnly)
        return PrepareStatements(failure);

    // Leaving WAL folds the journal into the file and removes it and its index: this
    // connection is the only one, as the folder's lock holds.
    const bool writeAhead = journal == Journal::WriteAhead;
    const char* wanted = writeAhead ? "wal" : "truncate";
    std::string mode;
    code = RunSingle(
        db, writeAhead ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = TRUNCATE", &mode);
    if (code != SQLITE_OK)
        return failure(code, "journal");
    if (mode != wanted)
        Log::Error("preference store " + filePath.string() + ": no " + wanted +
                   " journal here, using " + mode);
    // A rollback journal is only safe with a sync before the file is written; WAL is safe
    // with one at each fold.
    code = RunSingle(db, writeAhead ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
    if (code != SQLITE_OK)
        return failure(code, "synchronous");
    code = RunSingle(db, kCreateTable);
    if (code != SQLITE_OK)
        return failure(code, "table");
    return PrepareStatements(failure);
}

template <typename Failure>
SqlitePrefsStore::OpenResult SqlitePrefsStore::PrepareStatements(Failure failure) {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelect, &selectStatement},
        {kUpsert, &upsertStatement},
        {kDelete, &deleteStatement},
        {kDeleteAll, &deleteAllStatement},
    };
    for (auto [sql, statement] : statements) {
        const int code =
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) {
            // The table exists with another layout: this is not a store we can read.
            OpenResult result = failure(code, "layout");
            return (code & 0xff) == SQLITE_ERROR ? OpenResult::Damaged : result;
        }
    }
    // A reader never folds the journal into the file: that is a write.
    if (!readOnly)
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
    auto taken = [](const std::string& name) {
        for (std::string_view suffix : kFileAndCompanions)
            if (Exists(name + std::string(suffix)))
                return true;
        return false;
    };
    for (int n = 2; taken(target); ++n)
        target = base + "-" + std::to_string(n);

    // The companions move too: left behind, an old journal would be replayed into the fresh
    // store.
    for (std::string_view suffix : kFileAndCompanions) {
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
    if (!upsertStatement) {
        if (openGroups > 0)
            groupFailed = true;
        return false;
    }
    BindText(upsertStatement, 1, key);
    sqlite3_bind_int(upsertStatement, 2, static_cast<int>(kind));
    return true;
}

void SqlitePrefsStore::FinishWrite(std::string_view key) {
    RunOn(upsertStatement, "store", key);
}

bool SqlitePrefsStore::RunOn(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    // A group whose write failed tries no more: SQLite may have rolled the transaction back
    // already, and a later write would then commit by itself, half an action.
    const bool tried = !WritesBlocked() && !readOnly && !(openGroups > 0 && groupFailed);
    bool landed = false;
    if (tried && StoreTestHook::FailThisWrite()) {
        WriteFailed(SQLITE_FULL, what, key, true);
    } else if (tried) {
        // Outside an explicit transaction each statement commits by itself: when step returns
        // SQLITE_DONE the change is in the journal file.
        const int code = sqlite3_step(statement);
        landed = code == SQLITE_DONE;
        if (!landed)
            WriteFailed(code, what, key, false);
        else if (sqlite3_get_autocommit(db))
            Committed();
    } else if (openGroups > 0) {
        groupFailed = true;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return landed;
}

void SqlitePrefsStore::WriteFailed(int code, std::string_view what, std::string_view key,
                                   bool injected) {
    const std::string cause =
        injected ? "database or disk is full (injected by MERGEKEEP_TEST_STORE_FAIL_FROM_WRITE)"
                 : FailureText(db, code);
    Log::Error("preference store: cannot " + std::string(what) + " \"" + std::string(key) +
               "\": " + cause);
    if (openGroups > 0)
        groupFailed = true;
    SetFault({FaultKind(code, injected ? 0 : sqlite3_system_errno(db)), cause});
}

void SqlitePrefsStore::Committed() {
    // A write that lands again (room was made on the disk) ends a fault of an earlier write.
    if (state == State::Open || state == State::Recovered)
        ClearFault();
    FileSync::AfterCommit();
    StoreTestHook::AfterCommit();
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

bool SqlitePrefsStore::Exec(const char* sql, std::string_view what) {
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        const std::string cause =
            (message ? std::string(message) : std::string(sqlite3_errmsg(db))) +
            (sqlite3_system_errno(db) != 0 ? " (" + SystemError(sqlite3_system_errno(db)) + ")"
                                           : std::string());
        Log::Error("preference store: cannot " + std::string(what) + ": " + cause);
        SetFault({FaultKind(code, sqlite3_system_errno(db)), cause});
    }
    sqlite3_free(message);
    return code == SQLITE_OK;
}

void SqlitePrefsStore::BeginWrites() {
    if (openGroups++ > 0)
        return;
    groupFailed = false;
    if (!db || readOnly || WritesBlocked()) {
        groupFailed = true;
        return;
    }
    // IMMEDIATE takes the write lock now, so no write of the group can find it taken.
    if (!Exec("BEGIN IMMEDIATE", "start a group of writes"))
        groupFailed = true;
}

bool SqlitePrefsStore::CommitWrites() {
    if (openGroups == 0)
        return false;
    if (--openGroups > 0)
        return !groupFailed;
    const bool failed = groupFailed;
    groupFailed = false;
    if (!db || readOnly || WritesBlocked())
        return false;
    if (!failed && Exec("COMMIT", "commit a group of writes")) {
        Committed();
        return true;
    }
    // A group with a failed write, or a commit that failed, leaves nothing: roll it back so
    // the next write commits by itself again, as every write outside a group does.
    if (!sqlite3_get_autocommit(db))
        Exec("ROLLBACK", "roll back a group of writes");
    return false;
}

} // namespace mk
