#pragma once
// The preferences store's file: one SQLite table
//   prefs(key TEXT PRIMARY KEY, type TEXT ('int' | 'float' | 'string'), value)
// in WAL mode with synchronous=NORMAL. Every statement commits on its own; a
// committed value survives the process being killed (the OS still holds the
// pages), and a power cut may lose the last commits but never breaks the file.
// Keys and values only ever reach SQL as bound parameters.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rb {

class SqlitePrefs final : public PrefsStorage {
public:
    // Opens or creates the store at `path`, and its folders. A file that is not
    // a sound store (garbage, truncated, corrupt, another schema) is moved
    // aside with its -wal/-shm files, as they were found, to
    // "<path>.damaged-<UTC time>", never deleted, and a fresh store is
    // started. A -wal that is not this store's own (its identity, a random
    // number the store holds, differs) is moved aside alone, to
    // "<path>.foreign-<UTC time>-wal", and the store is read without it. A
    // path that is no regular file (a folder, a FIFO, a device, a link to one
    // or to nothing) is refused and left as it is. While another process has
    // the store open, this one waits for it (and says so). A store that can
    // only be read (read-only media) is opened read-only: its values load,
    // and Problem() says that progress is not saved. Returns nullptr, after
    // logging why, when no file can be used at all.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path);
    ~SqlitePrefs() override;

    const std::string& Path() const override { return path_; }
    std::vector<PrefEntry> Load() override;
    void Save(const PrefEntry& entry) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    // Writes that could not be committed (the store locked by another
    // process past the busy timeout, a full disk) are kept, in order, and
    // tried again with the next write, at every RetryPending and once more
    // when the store closes.
    void RetryPending() override;
    size_t PendingWrites() const override { return pending_.size(); }
    // Read-only media, or writes kept for retry (from the first one on).
    std::string Problem() const override;

private:
    enum class Health { Ok, Damaged, Foreign, Failed };
    struct Outcome {
        Health health = Health::Ok;
        std::string reason;
    };

    explicit SqlitePrefs(std::string path) : path_(std::move(path)) {}
    Outcome Connect(bool readOnly = false);
    Outcome CheckFile();
    Outcome CheckIdentity();
    void Lock();
    void Unlock();
    Outcome PrepareSchema();
    Outcome PrepareTables();
    Outcome ReadEntries();
    void Disconnect(bool checkpoint = true);
    struct Write {
        enum class Kind { Save, Erase, EraseAll } kind;
        PrefEntry entry;  // Save: the entry; Erase: its key
    };
    // Commits one write; false when it could not be (logged once per run of failures).
    bool Apply(const Write& write);
    void Submit(Write write);
    // Steps a prepared write and logs a failure naming `verb` and `key`.
    bool Finish(sqlite3_stmt* statement, std::string_view verb, std::optional<std::string_view> key);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* save_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::vector<PrefEntry> loaded_;  // read at open, handed over by Load()
    bool failing_ = false;           // the last write failed (logged once)
    bool readOnly_ = false;
    std::vector<Write> pending_;     // not committed yet, oldest first
    std::string problem_;
    std::string lastFailure_;                  // why the last write failed
    std::optional<long long> identity_;        // the identity the file alone holds, when a -wal lies beside it
    int lockFd_ = -1;                          // "<path>.lock", held while open
};

} // namespace rb
