#include "sqlite/SqlitePrefs.h"

#include <sqlite3.h>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/scene/Log.h"
#ifdef __EMSCRIPTEN__
#include "web/BrowserStore.h"
#endif

namespace rb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModule = "prefs";

// These words are stored in the type column and matched again by ReadEntries; a changed word would
// make the rows already on disk unreadable.
const char* TypeName(PrefType type) {
    switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    return "int";
}

bool IsDamage(int rc) {
    // The low byte is the primary code; extended codes add detail above it. 267, a form of
    // SQLITE_CORRUPT, becomes 11, SQLITE_CORRUPT itself.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the text, so it measures the UTF-8 form, and text with a
    // zero byte inside keeps its full length. SQL NULL becomes an empty string.
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

// Binds text without copying; the caller steps and resets before it returns.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty string_view may hold a null pointer, which SQLite would bind as NULL instead of
    // empty text; the key column is NOT NULL, so such a save would be refused.
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

// SQLite's check reports span lines ("*** in database main ***\nPage 2: ...").
std::string OneLine(std::string text) {
    const std::string banner = "*** in database main ***\n";
    if (text.rfind(banner, 0) == 0) text.erase(0, banner.size());
    // The search goes on from the replaced spot, which no longer holds a line break: "a\nb"
    // becomes "a; b".
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

const char* const kSideFiles[] = {"-wal", "-shm", "-journal"};

// Something at a path, even a link to nothing.
bool Present(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link still counts as occupying the
    // name.
    return fs::exists(fs::symlink_status(path, ec));
}

std::string KindOf(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return "not a regular file";
    }
}

// "" when the store's path and its side files are regular files (or links to
// such) or absent; else what lies there instead.
std::string WhatIsNotAFile(const std::string& path) {
    auto check = [](const std::string& p) -> std::string {
        std::error_code ec;
        const fs::file_status own = fs::symlink_status(p, ec);
        // A path that is absent or cannot be examined is not reported as odd; the open that
        // follows then gives its own error.
        if (ec || !fs::exists(own)) return {};
        if (fs::is_symlink(own)) {
            const fs::file_status target = fs::status(p, ec);
            if (ec || !fs::exists(target)) return "a link to nothing";
            return fs::is_regular_file(target) ? std::string() : "a link to " + KindOf(target.type());
        }
        return fs::is_regular_file(own) ? std::string() : KindOf(own.type());
    };
    if (std::string what = check(path); !what.empty()) return what;
    for (const char* suffix : kSideFiles)
        if (std::string what = check(path + suffix); !what.empty()) return "its " + std::string(suffix) + " is " + what;
    return {};
}

// Copies of the store and its side files, taken before SQLite opens them
// whenever a -wal or -shm lies beside it: opening replays the log and writes
// the shared-memory file, so a damaged store is kept from these copies, as it
// was found, not from what the open left.
class AsFound {
public:
    explicit AsFound(const std::string& path) : path_(path), copy_(path + ".as-found") {
        if (!Present(path + "-wal") && !Present(path + "-shm")) return;
        std::error_code ec;
        for (const std::string suffix : {"", "-wal", "-shm"}) {
            if (!Present(path + suffix)) continue;
            fs::copy_file(path + suffix, copy_ + suffix, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                // All copies or none: a store paired with only part of its side files would not be
                // the state that was found. With none taken, Open moves the live files aside
                // instead.
                Discard();
                return;
            }
            files_.push_back(suffix);
        }
    }
    ~AsFound() { Discard(); }
    bool Taken() const { return !files_.empty(); }
    // The copies take the place of the live files.
    bool Restore(std::string& error) {
        std::error_code ec;
        // Side files that the open created or changed must not remain next to the restored store,
        // where they would not belong to it.
        for (const char* suffix : kSideFiles) fs::remove(path_ + suffix, ec);
        for (const std::string& suffix : files_) {
            fs::rename(copy_ + suffix, path_ + suffix, ec);
            if (ec) {
                error = ec.message();
                return false;
            }
        }
        // The copies now carry the live names, so the destructor has nothing left to remove.
        files_.clear();
        return true;
    }
    void Discard() {
        std::error_code ec;
        for (const std::string& suffix : files_) fs::remove(copy_ + suffix, ec);
        files_.clear();
    }

private:
    std::string path_, copy_;
    std::vector<std::string> files_;
};

// Renames the store and its side files to a free "<path>.damaged-<stamp>[-n]".
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".damaged-" + UtcStamp();
    aside = base;
    // The first name tried has no number, the next ends in -2. The side names must be free as
    // well, because a rename would replace a file already kept there.
    for (int n = 2; Present(aside) || Present(aside + "-wal") || Present(aside + "-shm"); ++n)
        aside = base + "-" + std::to_string(n);

    std::error_code ec;
    // The store itself can be missing while a side file is present, for instance when only "-wal"
    // turned out to be a folder.
    if (Present(path)) {
        fs::rename(path, aside, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    // A stale -wal left beside the fresh store would be replayed into it.
    for (const char* suffix : kSideFiles) {
        if (!Present(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = std::string(suffix) + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Renames the store's log and shared-memory file (not the store) to a free
// "<path>.foreign-<stamp>[-n]-wal": a log that belongs to another store.
bool MoveLogAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".foreign-" + UtcStamp();
    aside = base;
    for (int n = 2; Present(aside + "-wal") || Present(aside + "-shm"); ++n) aside = base + "-" + std::to_string(n);
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!Present(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = std::string(suffix) + ": " + ec.message();
            return false;
        }
    }
    aside += "-wal";
    return true;
}

// The identity written in the store file itself, read from the file alone
// (a copy in memory, so no log beside it is replayed); nullopt when the file
// holds none (a new store, one from before identities, not a store at all).
std::optional<sqlite3_int64> IdentityInFile(const std::string& path) {
#ifdef __EMSCRIPTEN__
    (void)path;  // the browser's store keeps a rollback journal: no log lies beside it
    return std::nullopt;
#else
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 100 || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) return std::nullopt;
    bytes[18] = bytes[19] = 1;  // read as a rollback-journal file: a copy in memory has no log
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    std::optional<sqlite3_int64> identity;
    if (copy) {
        std::memcpy(copy, bytes.data(), bytes.size());
        if (sqlite3_deserialize(db, "main", copy, sqlite3_int64(bytes.size()), sqlite3_int64(bytes.size()),
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT id FROM store", -1, &query, nullptr) == SQLITE_OK &&
                sqlite3_step(query) == SQLITE_ROW)
                identity = sqlite3_column_int64(query, 0);
            sqlite3_finalize(query);
        }
    }
    sqlite3_close(db);
    return identity;
#endif
}

// A path as a read-only, immutable URI: the store on read-only media needs no
// lock and no shared-memory file.
std::string ReadOnlyUri(const std::string& path) {
    std::string uri = "file:";
    const std::string absolute = fs::absolute(path).string();
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : absolute) {
        // Escapes the characters that would end or alter the path part of a URI, and bytes outside
        // printable ASCII. A space, 0x20, becomes %20: the high four bits pick '2', the low four
        // '0'.
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += char(c);
        }
    }
    return uri + "?immutable=1";
}

} // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Error(kModule, "[" + path + "] cannot create the folder " + folder.string() + ": " + ec.message() +
                                "; values stay in memory for this run");
        return nullptr;
    }

    // What is no regular file (a folder, a device, a FIFO, a link to one or to
    // nothing) is none of the game's: it is refused and left as it is. Only
    // a store file is ever moved aside.
    if (const std::string odd = WhatIsNotAFile(path); !odd.empty()) {
        Log::Error(kModule, "[" + path + "] is no store file (" + odd +
                                "); it is left as it is, and values stay in memory for this run");
        return nullptr;
    }

    std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path));
    store->Lock();

    Outcome outcome;
    {
        AsFound found(path);
        // A log beside the store must be this store's own: the identity the
        // file holds is read before SQLite replays the log into it.
        if (Present(path + "-wal")) store->identity_ = IdentityInFile(path);
        outcome = store->Connect();
        if (outcome.health == Health::Foreign) {
            store->Disconnect(/*checkpoint=*/false);
            std::string aside, error;
            if ((found.Taken() && !found.Restore(error)) || !MoveLogAside(path, aside, error)) {
                Log::Error(kModule, "[" + path + "] " + outcome.reason + ", and it could not be moved aside (" + error +
                                        "); values stay in memory for this run");
                return nullptr;
            }
            Log::Error(kModule, "[" + path + "] " + outcome.reason + "; it was moved aside to " + aside +
                                    " and the store is read without it");
            found.Discard();
            outcome = store->Connect();
        }
        if (outcome.health == Health::Damaged) {
            store->Disconnect(/*checkpoint=*/false);
            std::string aside, error;
            if ((found.Taken() && !found.Restore(error)) || !MoveAside(path, aside, error)) {
                Log::Error(kModule, "[" + path + "] damaged store could not be moved aside (" + error +
                                        "), values stay in memory for this run: " + outcome.reason);
                return nullptr;
            }
            Log::Error(kModule, "[" + path + "] damaged store moved aside to " + aside + ": " + outcome.reason);
            store->identity_.reset();  // a fresh store makes its own
            outcome = store->Connect();
        }
    }
    if (outcome.health != Health::Ok && Present(path)) {
        // Read-only media: the values can still be read.
        const std::string why = outcome.reason;
        store->Disconnect();
        outcome = store->Connect(/*readOnly=*/true);
        if (outcome.health == Health::Ok) {
            store->problem_ = "the saved game can only be read (" + why + "); progress will not be saved";
            Log::Error(kModule, "[" + path + "] opened read-only: " + store->problem_);
        } else {
            outcome.reason = why;
        }
    }
    if (outcome.health != Health::Ok) {
        store->Disconnect();
        Log::Error(kModule, "[" + path + "] cannot open the store, values stay in memory for this run: " +
                                outcome.reason);
        return nullptr;
    }
    Log::Debug(kModule, "[" + path + "] opened with " + std::to_string(store->loaded_.size()) + " entries");
    return store;
}

SqlitePrefs::~SqlitePrefs() {
    RetryPending();  // a clean exit tries once more
    if (!pending_.empty())
        Log::Error(kModule, "[" + path_ + "] " + std::to_string(pending_.size()) +
                                " change(s) could not be saved before the game closed");
    Disconnect();
    Unlock();
}

// One game process at a time on a store: a second one waits, and says so,
// until the first has closed it. The lock is an flock on "<store>.lock"
// beside it (never on the store itself: closing another descriptor of the
// store would drop SQLite's own locks); it goes with the process, however it ends.
void SqlitePrefs::Lock() {
#ifndef __EMSCRIPTEN__
    const std::string file = path_ + ".lock";
    lockFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) {
        // Read-only media and the like: no second process can write either.
        Log::Debug(kModule, "[" + path_ + "] no lock file (" + std::strerror(errno) + ")");
        return;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK) {
        Log::Debug(kModule, "[" + path_ + "] cannot lock " + file + " (" + std::strerror(errno) + ")");
        return;
    }
    Log::Error(kModule, "[" + path_ + "] another riddlebox process is using this saved game; waiting for it to close");
    while (::flock(lockFd_, LOCK_EX) != 0 && errno == EINTR) {
    }
    Log::Error(kModule, "[" + path_ + "] the other process has closed the saved game; going on");
#endif
}

void SqlitePrefs::Unlock() {
#ifndef __EMSCRIPTEN__
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
#endif
}

std::string SqlitePrefs::Problem() const {
    if (!problem_.empty() || pending_.empty()) return problem_;
    return "the saved game cannot be written (" + lastFailure_ + "); progress is not being saved";
}

SqlitePrefs::Outcome SqlitePrefs::Connect(bool readOnly) {
    loaded_.clear();
    failing_ = false;
    readOnly_ = readOnly;
    int rc = SQLITE_OK;
    if (readOnly) {
        rc = sqlite3_open_v2(ReadOnlyUri(path_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        // A name starting with "file:" must not be read as a URI with options.
        const std::string name = path_.rfind("file:", 0) == 0 ? "./" + path_ : path_;
        rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    if (rc != SQLITE_OK) return {Health::Failed, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
    sqlite3_busy_timeout(db_, 2000);  // another process may hold the write lock briefly

    Outcome outcome = CheckFile();
    if (outcome.health == Health::Ok && identity_) outcome = CheckIdentity();
    if (outcome.health == Health::Ok && !readOnly) outcome = PrepareSchema();
    if (outcome.health == Health::Ok) outcome = ReadEntries();
    return outcome;
}

SqlitePrefs::Outcome SqlitePrefs::CheckFile() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
    // Taken before the statement is finalized, while the connection still holds the error of the
    // step.
    std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return {IsDamage(rc) ? Health::Damaged : Health::Failed, message};
    if (verdict != "ok") return {Health::Damaged, "integrity check: " + OneLine(verdict)};
    return {};
}

// The store as SQLite reads it (with its log) must carry the identity the
// file alone holds; a log of another store — another copy of the game's own,
// or any other database — carries another one, or none.
SqlitePrefs::Outcome SqlitePrefs::CheckIdentity() {
    sqlite3_stmt* query = nullptr;
    std::optional<sqlite3_int64> live;
    int rc = sqlite3_prepare_v2(db_, "SELECT id FROM store", -1, &query, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(query)) == SQLITE_ROW) live = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
    if (IsDamage(rc)) return {Health::Damaged, sqlite3_errmsg(db_)};
    if (live == identity_) return {};
    return {Health::Foreign, "the log beside it (-wal) belongs to another store"};
}

// The tables checked and made in one transaction (one commit for a new
// store), then the journal and the statements.
SqlitePrefs::Outcome SqlitePrefs::PrepareSchema() {
    auto failure = [this](int rc) {
        return Outcome{IsDamage(rc) ? Health::Damaged : Health::Failed, sqlite3_errmsg(db_)};
    };
    int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    Outcome tables = PrepareTables();
    if (tables.health == Health::Ok) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) tables = failure(rc);
    }
    if (tables.health != Health::Ok) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return tables;
    }

    sqlite3_stmt* query = nullptr;

    // WAL may be refused (a read-only file, no shared memory); the store then
    // stays in its rollback journal, which also commits every statement.
#ifdef __EMSCRIPTEN__
    // A browser's file system has no shared memory and is written back file
    // by file: one file with a rollback journal.
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = DELETE", -1, &query, nullptr);
#else
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &query, nullptr);
#endif
    if (rc == SQLITE_OK) rc = sqlite3_step(query);
    std::string mode = rc == SQLITE_ROW ? ColumnText(query, 0) : std::string();
    sqlite3_finalize(query);
    if (IsDamage(rc)) return failure(rc);
#ifndef __EMSCRIPTEN__
    if (mode != "wal")
        Log::Debug(kModule, "[" + path_ + "] WAL refused, journal mode " + (mode.empty() ? "unchanged" : mode));
#endif
    sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);

    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } const statements[] = {
        {&save_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return failure(rc);
    }
    return {};
}

SqlitePrefs::Outcome SqlitePrefs::PrepareTables() {
    auto failure = [this](int rc) {
        return Outcome{IsDamage(rc) ? Health::Damaged : Health::Failed, sqlite3_errmsg(db_)};
    };

    // Which tables the file holds: none is a new store, "prefs" is ours.
    std::vector<std::string> tables;
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db_,
                                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite^_%' "
                                "ESCAPE '^' ORDER BY name",
                                -1, &query, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) tables.push_back(ColumnText(query, 0));
    sqlite3_finalize(query);
    if (rc != SQLITE_DONE) return failure(rc);

    if (tables.empty()) {
        rc = sqlite3_exec(db_,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                          "PRAGMA user_version = 1;",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(rc);
        tables.push_back("prefs");
    } else {
        bool found = false;
        std::string names;
        for (const std::string& table : tables) {
            found = found || table == "prefs";
            names += (names.empty() ? "" : ", ") + table;
        }
        if (!found) return {Health::Damaged, "no prefs table (tables: " + names + ")"};

        std::string columns;
        bool keyIsPrimary = false;
        rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &query, nullptr);
        if (rc != SQLITE_OK) return failure(rc);
        while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
            std::string column = ColumnText(query, 1);
            const int primary = sqlite3_column_int(query, 5);
            if (column == "key") keyIsPrimary = primary == 1;
            else if (primary != 0) keyIsPrimary = false;
            columns += (columns.empty() ? "" : ", ") + column;
        }
        sqlite3_finalize(query);
        if (rc != SQLITE_DONE) return failure(rc);
        if (columns != "key, type, value" || !keyIsPrimary)
            return {Health::Damaged, "the prefs table has columns (" + columns +
                                         "), expected (key, type, value) keyed by key"};
    }

    // The store's identity: a random number written once, on the row of a
    // count of changes. Every change counts (SQLite leaves a page alone when
    // a write would not change it), so each commit in the log carries the
    // identity and a log is known as this store's own (CheckIdentity).
    if (std::find(tables.begin(), tables.end(), "store") == tables.end()) {
        sqlite3_int64 id = 0;
        sqlite3_randomness(sizeof id, &id);
        sqlite3_stmt* insert = nullptr;
        rc = sqlite3_exec(db_, "CREATE TABLE store (id INTEGER NOT NULL, changes INTEGER NOT NULL DEFAULT 0)", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "INSERT INTO store (id) VALUES (?1)", -1, &insert, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_int64(insert, 1, id);
            rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        }
        sqlite3_finalize(insert);
        if (rc != SQLITE_OK) return failure(rc);
    }
    rc = sqlite3_exec(db_,
                      "CREATE TRIGGER IF NOT EXISTS store_on_insert AFTER INSERT ON prefs BEGIN UPDATE store SET changes = changes + 1; END;"
                      "CREATE TRIGGER IF NOT EXISTS store_on_delete AFTER DELETE ON prefs BEGIN UPDATE store SET changes = changes + 1; END;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    return {};
}

// Fills loaded_ for Load to hand over. A row whose key, type word or stored value does not fit is
// logged and skipped but stays in the file, so one bad row does not cost the player the others.
SqlitePrefs::Outcome SqlitePrefs::ReadEntries() {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &query, nullptr);
    if (rc != SQLITE_OK) return {IsDamage(rc) ? Health::Damaged : Health::Failed, sqlite3_errmsg(db_)};

    while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
        PrefEntry entry;
        entry.key = ColumnText(query, 0);
        const std::string type = ColumnText(query, 1);
        const int storage = sqlite3_column_type(query, 2);
        bool readable = sqlite3_column_type(query, 0) == SQLITE_TEXT;
        if (readable && type == "int") {
            const sqlite3_int64 value = sqlite3_column_int64(query, 2);
            // A number beyond int is refused, not wrapped: 2147483648 would otherwise come back as
            // -2147483648.
            readable = storage == SQLITE_INTEGER && value >= INT_MIN && value <= INT_MAX;
            entry.type = PrefType::Int;
            entry.intValue = int(value);
        } else if (readable && type == "float") {
            // SQLite keeps a NaN as NULL.
            readable = storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL;
            entry.type = PrefType::Float;
            entry.floatValue = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN() : float(sqlite3_column_double(query, 2));
        } else if (readable && type == "string") {
            readable = storage == SQLITE_TEXT;
            entry.type = PrefType::String;
            entry.stringValue = ColumnText(query, 2);
        } else {
            readable = false;
        }
        if (readable) loaded_.push_back(std::move(entry));
        else Log::Error(kModule, "[" + path_ + "] skipped an unreadable entry \"" + entry.key + "\" of type '" + type + "'");
    }
    std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(query);
    if (rc != SQLITE_DONE) {
        // A read that breaks off halfway leaves no partial set of entries behind.
        loaded_.clear();
        return {IsDamage(rc) ? Health::Damaged : Health::Failed, message};
    }
    return {};
}

// Finalizes the statements before closing the connection they belong to. The pointers are reset to
// null, which finalize accepts, so a second call does nothing and Connect can start afresh.
void SqlitePrefs::Disconnect(bool checkpoint) {
    for (sqlite3_stmt** statement : {&save_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // A damaged store's log must not be written into it on the way out.
    if (db_ && !checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Hands the entries over instead of copying them, so they are there for one call only.
std::vector<PrefEntry> SqlitePrefs::Load() { return std::move(loaded_); }

void SqlitePrefs::Save(const PrefEntry& entry) { Submit({Write::Kind::Save, entry}); }

void SqlitePrefs::Erase(std::string_view key) {
    PrefEntry entry;
    entry.key = std::string(key);
    Submit({Write::Kind::Erase, std::move(entry)});
}

void SqlitePrefs::EraseAll() { Submit({Write::Kind::EraseAll, {}}); }

// Writes commit in the order they were made: a new one waits behind those
// still pending, so a retry never puts an older value over a newer one.
void SqlitePrefs::Submit(Write write) {
    if (readOnly_ || !db_) return;  // the player has been told: values stay in memory
    RetryPending();
    // If saving 1 under a key has failed and still fails, a later 2 for that key is queued behind
    // it; once writes work again, 1 goes in first and 2 last.
    if (pending_.empty() && Apply(write)) return;
    // The wipe would remove whatever the waiting writes put in, so they need not run any more.
    if (write.kind == Write::Kind::EraseAll) pending_.clear();
    pending_.push_back(std::move(write));
}

// Stops at the first write that fails and keeps it at the front. Of three pending writes, if two
// go through, done is 2 and the third stays.
void SqlitePrefs::RetryPending() {
    if (readOnly_ || !db_) return;
    size_t done = 0;
    while (done < pending_.size() && Apply(pending_[done])) ++done;
    pending_.erase(pending_.begin(), pending_.begin() + long(done));
}

// Returns true once the write is committed. The texts are bound without a copy, so the entry has
// to stay unchanged until Finish has run and cleared the bindings.
bool SqlitePrefs::Apply(const Write& write) {
    const PrefEntry& entry = write.entry;
    switch (write.kind) {
    case Write::Kind::Save:
        BindText(save_, 1, entry.key);
        BindText(save_, 2, TypeName(entry.type));
        switch (entry.type) {
        case PrefType::Int: sqlite3_bind_int64(save_, 3, entry.intValue); break;
        // A double holds every float value exactly, so the cast back in ReadEntries restores the
        // same number.
        case PrefType::Float: sqlite3_bind_double(save_, 3, double(entry.floatValue)); break;
        case PrefType::String: BindText(save_, 3, entry.stringValue); break;
        }
        return Finish(save_, "save", entry.key);
    case Write::Kind::Erase:
        BindText(erase_, 1, entry.key);
        return Finish(erase_, "delete", entry.key);
    case Write::Kind::EraseAll: return Finish(eraseAll_, "delete every entry", std::nullopt);
    }
    return false;
}

bool SqlitePrefs::Finish(sqlite3_stmt* statement, std::string_view verb, std::optional<std::string_view> key) {
    const int rc = sqlite3_step(statement);
    const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
#ifdef __EMSCRIPTEN__
        web::FlushBrowserStore();
#endif
        if (failing_) Log::Debug(kModule, "[" + path_ + "] writes go through again");
        failing_ = false;
        return true;
    }
    lastFailure_ = message;
    // Logged once per run of failures: a full disk must not flood the log.
    if (!failing_) {
        std::string what(verb);
        if (key) what += " \"" + std::string(*key) + "\"";
        Log::Error(kModule, "[" + path_ + "] could not " + what + ": " + message +
                                "; kept, and tried again with the next change");
    }
    failing_ = true;
    return false;
}

} // namespace rb

namespace rb {

// Ties the general store to SQLite. A null result passes through to Prefs::Open, which then
// records the problem and stays in memory.
std::unique_ptr<PrefsStorage> CreateFileStorage(const std::string& path) { return SqlitePrefs::Open(path); }

} // namespace rb
