#pragma once
// The preferences store: a persistent key-value store of integers, floats and
// strings that the whole game reaches through Prefs::Current().
//
//   Prefs::Open(Prefs::DefaultPath());     // once, at start-up
//   Prefs& prefs = Prefs::Current();
//   prefs.SetInt("Coins", prefs.GetInt("Coins") + 25);
//
// Rules the callers can rely on:
// - Reads come from memory; every Set/Delete goes to memory and is committed
//   to the file before it returns (no batching, no flush call).
// - An absent key reads as the default given (0, 0.0f and "" unless said).
// - Each key has one type, the one of its last Set. Reading it as another type
//   returns the default, as if it were absent (HasKey still says true).
// - Before any Open, and when no file can be used, the store lives in memory
//   only, so code and tests that never open a file still work.
// - A damaged file is moved aside (kept, never deleted), logged, and the store
//   starts empty. A failed write is logged; the value stays readable in memory
//   for the rest of the run.
// - The object returned by Current() stays the same across Open and Close; those
//   only swap what lies beneath it. Calls are guarded by a mutex, though the
//   game uses the store from its main thread; a log sink may use the store.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace rb {

enum class PrefType { Int, Float, String };

struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    int intValue = 0;          // when type == Int
    float floatValue = 0.0f;   // when type == Float
    std::string stringValue;   // when type == String
};

// Where the store keeps its values between runs. Each call commits before it
// returns, or logs why it could not: a storage never throws.
class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;
    virtual const std::string& Path() const = 0;
    // Every stored entry, read once when the store is opened.
    virtual std::vector<PrefEntry> Load() = 0;
    virtual void Save(const PrefEntry& entry) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    // Tries again what could not be committed before (see SqlitePrefs).
    virtual void RetryPending() {}
    // Why progress is not being saved ("" while it is), for the player.
    virtual std::string Problem() const { return {}; }
    // Changes made but not committed yet (kept for retry).
    virtual size_t PendingWrites() const { return 0; }
};

// The SQLite storage at `path` (platform/store/sqlite), its folders created;
// null after a log line when it cannot be opened.
std::unique_ptr<PrefsStorage> CreateFileStorage(const std::string& path);

class Prefs {
public:
    using Type = PrefType;
    using Entry = PrefEntry;

    // The current store (the in-memory one until Open is called).
    static Prefs& Current();
    // Opens or creates the SQLite store at `path` (its folders are created),
    // replacing the current contents. An empty path means memory only, and
    // so does ":memory:", with a log line saying nothing will be saved.
    static void Open(const std::string& path);
    // Memory only, with `problem` for the player (no place for a file).
    static void OpenInMemory(std::string problem);
    // Same, with another storage underneath (nullptr: memory only).
    static void Open(std::unique_ptr<PrefsStorage> storage);
    // Closes the file; the store goes back to an empty in-memory one.
    static void Close();
    // $XDG_DATA_HOME (or ~/.local/share)/riddlebox/prefs.sqlite; "" when
    // there is no such folder (Device::DataDirectory).
    static std::string DefaultPath();

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string def = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every entry, sorted by key (debug dumps).
    std::vector<Entry> All() const;
    // The file underneath, or "" when the store lives in memory only.
    std::string Path() const;
    // Why progress is not being saved, for the player: the file asked for
    // could not be opened, or only read. "" while changes are saved (and for
    // a store that was asked to live in memory).
    std::string Problem() const;
    // Tries again the changes the file could not take yet (the engine calls
    // it now and then; every change and the close try too).
    void RetryPending();
    // How many changes the file has not taken yet (0 for memory).
    size_t PendingChanges() const;

    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    ~Prefs();

private:
    Prefs();

    using Value = std::variant<int, float, std::string>;  // index == PrefType
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    void Detach();
    void Attach(std::unique_ptr<PrefsStorage> storage);
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    static Entry MakeEntry(const std::string& key, const Value& value);

    mutable std::recursive_mutex mutex_;  // a log sink may call back in
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    std::unique_ptr<PrefsStorage> storage_;
    std::string problem_;  // set when a file was asked for and none could be had
};

} // namespace rb
