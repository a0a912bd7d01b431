#include "platform/services/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/scene/Log.h"

namespace rb {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::map<std::string, Table, std::less<>> tables;
    std::vector<std::string> languages;
    std::string current;
    std::set<std::string> loggedMissing;  // "language\x1fkey"
    uint64_t generation = 0;
};

State& S() {
    static State state;
    return state;
}

// The table of one file, or an error telling what is wrong with it.
bool ReadTable(const std::filesystem::path& path, Table& table, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        if (size_t at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        error = "not valid JSON: " + what;
        return false;
    }
    if (!doc.is_object()) {
        error = "expected an object of texts by key, got " + std::string(doc.type_name());
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            error = "/" + key + ": expected a text, got " + std::string(value.type_name());
            return false;
        }
        table.emplace(key, value.get<std::string>());
    }
    return true;
}

} // namespace

std::vector<std::string> Localization::Load(const std::string& assetsDir) {
    State& s = S();
    s.tables.clear();
    s.loggedMissing.clear();
    const std::filesystem::path dir = std::filesystem::path(assetsDir) / "i18n";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        Log::Debug("i18n", "[" + dir.string() + "] no translation tables");
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.path().extension() != ".json") continue;
            Table table;
            std::string error;
            if (!ReadTable(entry.path(), table, error)) {
                Log::Error("i18n", "[" + entry.path().string() + "] " + error + "; this language is left out");
                continue;
            }
            s.tables[entry.path().stem().string()] = std::move(table);
        }
    }
    s.languages.clear();
    for (const auto& [name, table] : s.tables) s.languages.push_back(name);
    if (!HasLanguage(s.current)) {
        s.current = HasLanguage("English") ? "English" : s.languages.empty() ? "" : s.languages.front();
    }
    ++s.generation;
    return s.languages;
}

void Localization::Unload() {
    State& s = S();
    s.tables.clear();
    s.languages.clear();
    s.loggedMissing.clear();
    s.current.clear();
    ++s.generation;
}

bool Localization::SetLanguage(std::string_view name) {
    State& s = S();
    if (!HasLanguage(name)) {
        std::string offered;
        for (const auto& l : s.languages) offered += (offered.empty() ? "" : ", ") + l;
        Log::Error("i18n", "[" + std::string(name) + "] no such language (offered: " +
                               (offered.empty() ? std::string("none") : offered) + "); staying in " +
                               (s.current.empty() ? std::string("no language") : s.current));
        return false;
    }
    if (s.current != name) {
        s.current = std::string(name);
        ++s.generation;
    }
    return true;
}

const std::string& Localization::CurrentLanguage() { return S().current; }

const std::vector<std::string>& Localization::Languages() { return S().languages; }

bool Localization::HasLanguage(std::string_view name) { return S().tables.find(name) != S().tables.end(); }

std::string Localization::Translate(std::string_view key) {
    State& s = S();
    if (auto table = s.tables.find(s.current); table != s.tables.end()) {
        if (auto text = table->second.find(key); text != table->second.end()) return text->second;
    }
    if (s.loggedMissing.insert(s.current + '\x1f' + std::string(key)).second) {
        Log::Error("i18n", "[" + (s.current.empty() ? std::string("no language") : s.current) + "] no text for key \"" +
                               std::string(key) + "\"; the key is shown");
    }
    return std::string(key);
}

uint64_t Localization::Generation() { return S().generation; }

} // namespace rb
