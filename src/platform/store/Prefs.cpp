/*
 * Keeps the preferences in a map in memory and hands each change on to a storage object when there
 * is one. Opening drops the old storage, values and problem text, then fills the map from the new
 * storage; reads are answered from the map alone. Changes reach the map before the storage, so a
 * failed write does not affect what is read back. One recursive mutex guards this state, and
 * Detach, Attach and Find rely on their caller holding it.
 */
#include "platform/store/Prefs.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/scene/Log.h"
#include "platform/services/Device.h"

namespace rb {

Prefs::Prefs() = default;
Prefs::~Prefs() = default;

// Built on first use, so the store works before any Open.
Prefs& Prefs::Current() {
    static Prefs instance;
    return instance;
}

void Prefs::Open(const std::string& path) {
    Prefs& prefs = Current();
    std::lock_guard lock(prefs.mutex_);
    prefs.Detach();  // first, so that reopening the same path does not find it held
    // SQLite's name for a database in memory: what is asked for, but said,
    // since nothing of the run will be kept.
    if (path == ":memory:") {
        Log::Error("prefs", "[:memory:] the store lives in memory for this run; nothing will be saved");
        return;
    }
    prefs.Attach(path.empty() ? nullptr : CreateFileStorage(path));
    // Set after Detach, which clears the text. An empty path asked for memory, so it leaves no
    // problem to report.
    if (!path.empty() && !prefs.storage_) prefs.problem_ = "the saved game cannot be opened; progress will not be saved";
}

void Prefs::OpenInMemory(std::string problem) {
    Prefs& prefs = Current();
    std::lock_guard lock(prefs.mutex_);
    prefs.Detach();
    prefs.problem_ = std::move(problem);
}

// The caller has already made the new storage when this runs, while the old one is still held. For
// the same file, call Close before creating it, since a second SqlitePrefs waits for the first
// one's lock.
void Prefs::Open(std::unique_ptr<PrefsStorage> storage) {
    Prefs& prefs = Current();
    std::lock_guard lock(prefs.mutex_);
    prefs.Detach();
    prefs.Attach(std::move(storage));
}

// The typed null selects the storage overload; a bare nullptr would be ambiguous with the string
// one.
void Prefs::Close() { Open(std::unique_ptr<PrefsStorage>()); }

std::string Prefs::DefaultPath() {
    const std::string folder = Device::DataDirectory();
    return folder.empty() ? std::string() : folder + "/prefs.sqlite";
}

void Prefs::Detach() {
    // The pointer is already null while the old storage is being destroyed, so a log sink called
    // from its destructor finds a store without storage.
    storage_.reset();
    values_.clear();
    problem_.clear();
}

// Expects the empty map Detach leaves, as loaded entries are added to whatever is there.
void Prefs::Attach(std::unique_ptr<PrefsStorage> storage) {
    storage_ = std::move(storage);
    if (!storage_) return;
    for (PrefEntry& entry : storage_->Load()) {
        switch (entry.type) {
        case PrefType::Int: values_[std::move(entry.key)] = entry.intValue; break;
        case PrefType::Float: values_[std::move(entry.key)] = entry.floatValue; break;
        case PrefType::String: values_[std::move(entry.key)] = std::move(entry.stringValue); break;
        }
    }
}

Prefs::Entry Prefs::MakeEntry(const std::string& key, const Value& value) {
    Entry entry;
    entry.key = key;
    // Holds only while the variant lists its types in PrefType's order: a float has index 1, which
    // is PrefType::Float.
    entry.type = PrefType(value.index());
    if (auto* i = std::get_if<int>(&value)) entry.intValue = *i;
    if (auto* f = std::get_if<float>(&value)) entry.floatValue = *f;
    if (auto* s = std::get_if<std::string>(&value)) entry.stringValue = *s;
    return entry;
}

// The pointer leads into the map, so it may be used only under the lock and until the key is
// erased; the getters copy the value out before they return.
const Prefs::Value* Prefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int Prefs::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    const Value* value = Find(key);
    // get_if gives null for another type, and nothing is converted: after SetFloat("Coins", 2),
    // GetInt("Coins", 7) returns 7.
    const int* stored = value ? std::get_if<int>(value) : nullptr;
    return stored ? *stored : def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    const Value* value = Find(key);
    const float* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : def;
}

std::string Prefs::GetString(std::string_view key, std::string def) const {
    std::lock_guard lock(mutex_);
    const Value* value = Find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : def;
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Prefs::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value()).first;
    it->second = std::move(value);
    if (!storage_) return;

    // MakeEntry copies key and value first, so a log sink that changes the map during Save does
    // not alter what is being written.
    storage_->Save(MakeEntry(it->first, it->second));
}

bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Erased on disk even when memory has no such key: an erase that failed
    // earlier may have left the row behind.
    if (storage_) storage_->Erase(key);
}

void Prefs::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    if (storage_) storage_->EraseAll();
}

std::vector<Prefs::Entry> Prefs::All() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back(MakeEntry(key, value));
    // The map has no order of its own. Keys compare byte by byte, so "Zoo" comes before "apple".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

std::string Prefs::Path() const {
    std::lock_guard lock(mutex_);
    return storage_ ? storage_->Path() : std::string();
}

std::string Prefs::Problem() const {
    std::lock_guard lock(mutex_);
    // An attached storage answers for itself; problem_ counts only when there is none.
    return storage_ ? storage_->Problem() : problem_;
}

void Prefs::RetryPending() {
    std::lock_guard lock(mutex_);
    if (storage_) storage_->RetryPending();
}

} // namespace rb

namespace rb {

// Zero does not prove that changes are kept: with no storage, or a read-only SqlitePrefs, nothing
// is queued. Problem() tells the two cases apart when a file was asked for.
size_t Prefs::PendingChanges() const {
    std::lock_guard lock(mutex_);
    return storage_ ? storage_->PendingWrites() : 0;
}

} // namespace rb
