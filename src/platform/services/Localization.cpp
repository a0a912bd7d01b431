/*
 * Reads translation tables from JSON and serves their texts out of one process-wide State that has
 * no lock. A load clears the tables, finds each language's files, reads them whole or only in
 * part, then settles the current language and raises the generation. Translate asks Lookup, which
 * tries the current table, that language's unread files, English, the caller's fallback and last
 * the key. A lookup can therefore read files, replace a table and even change the current
 * language, so hold no reference into the tables across Complete. The checks read into tables of
 * their own and leave the State alone.
 */
#include "platform/services/Localization.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"

namespace rb {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;
using Files = std::map<std::string, std::vector<std::filesystem::path>>;

// Each language in `unread` also has an entry in `tables`, perhaps an empty one, and Complete
// relies on that. `languages` repeats the keys of `tables` in sorted order, so ListLanguages must
// run after one is added or removed.
struct State {
    std::map<std::string, Table, std::less<>> tables;
    // Languages read only in part (their own <Language>.json): all their
    // files, read when a text of theirs is first missed or they become current.
    std::map<std::string, std::vector<std::filesystem::path>, std::less<>> unread;
    std::filesystem::path dir;  // <assets>/i18n of the last load
    std::vector<std::string> languages;
    std::string current;
    std::set<std::string> loggedMissing;  // "language\x1fkey"
    // Never goes back, not even on Unload, so a remembered number cannot match a later state by
    // chance.
    uint64_t generation = 0;
    std::vector<std::string> problems;  // what the last Load refused, one line each
    // Kept through Load and Unload, unlike the tables.
    std::map<std::string, std::string, std::less<>> values;  // "{name}" in a text -> its value
    std::optional<Files> loading;  // LoadPiece: the languages still to read
};

// Built on the first call, so it is ready however early it is asked for.
State& S() {
    static State state;
    return state;
}

// The table of one file, or an error telling what is wrong with it.
bool ReadTable(const std::filesystem::path& path, Table& table, std::string& error) {
    std::string text;
    if (!ReadTextFile(path.string(), text, error)) return false;
    nlohmann::json doc;
    if (!ReadJson(text, doc, error)) {
        error = "not valid JSON: " + error;
        return false;
    }
    if (!doc.is_object()) {
        error = "expected an object of texts by key, got " + std::string(doc.type_name());
        return false;
    }
    // Entries ahead of a bad one are already in `table` when this fails, so the caller passes a
    // scratch table and drops it.
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            error = "/" + key + ": expected a text, got " + std::string(value.type_name());
            return false;
        }
        table.emplace(key, value.get<std::string>());
    }
    return true;
}

// For the loaded tables only; the checks collect their lines in a string of their own, which keeps
// Problems() about the last load.
void Problem(State& s, std::string line) {
    Log::Error("i18n", line);
    s.problems.push_back(std::move(line));
}

// Every language's files under `dir`: its own file first, then its folder in
// name order, so a clash is reported the same way each time.
Files FindTables(const std::filesystem::path& dir) {
    Files files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        Log::Debug("i18n", "[" + dir.string() + "] no translation tables");
        return files;
    }
    // Every language is <Language>.json and/or the files of <Language>/.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_directory()) {
            // Indexing creates the entry, so a folder without .json files still appears, with an
            // empty list.
            std::vector<std::filesystem::path>& list = files[entry.path().filename().string()];
            for (const auto& part : std::filesystem::directory_iterator(entry.path(), ec)) {
                if (part.path().extension() == ".json") list.push_back(part.path());
            }
        } else if (entry.path().extension() == ".json") {
            files[entry.path().stem().string()].push_back(entry.path());
        }
    }
    for (auto& [language, paths] : files) {
        // Directory iteration has no set order, and ReadLanguage keeps the first text of a
        // clashing key, so this order decides which text wins. When just one of the two lies in a
        // folder, `bInFolder` is true if that is b, which puts the own file first.
        std::sort(paths.begin(), paths.end(), [&dir](const auto& a, const auto& b) {
            const bool aInFolder = a.parent_path() != dir, bInFolder = b.parent_path() != dir;
            return aInFolder != bInFolder ? bInFolder : a < b;
        });
    }
    return files;
}

// One language's table merged from `paths`; false (each problem told) when
// a file is refused, which leaves the language out.
bool ReadLanguage(const std::vector<std::filesystem::path>& paths, Table& table,
                  const std::function<void(std::string)>& problem) {
    // Remembers which file gave each key first, so a clash can name both files.
    std::map<std::string, std::filesystem::path> origin;
    bool ok = true;
    for (const auto& path : paths) {
        Table part;
        std::string error;
        if (!ReadTable(path, part, error)) {
            problem("[" + path.string() + "] " + error + "; this language is left out");
            // Carries on after a refused file, so one pass tells about every broken file of the
            // language.
            ok = false;
            continue;
        }
        for (auto& [key, text] : part) {
            auto [at, fresh] = origin.emplace(key, path);
            if (!fresh) {
                problem("[" + path.string() + "] key \"" + key + "\" is already defined in " +
                        at->second.string() + "; the first is kept");
                continue;
            }
            table.emplace(key, std::move(text));
        }
    }
    // An empty list fails too, so ReadTables offers no language for a folder without .json files.
    return ok && !paths.empty();
}

// Every language's table under <assetsDir>/i18n; what is refused goes to `problem`.
void ReadTables(const std::string& assetsDir, std::map<std::string, Table, std::less<>>& tables,
                const std::function<void(std::string)>& problem) {
    for (auto& [language, paths] : FindTables(std::filesystem::path(assetsDir) / "i18n")) {
        Table table;
        if (ReadLanguage(paths, table, problem)) tables[language] = std::move(table);
    }
}

void ListLanguages(State& s) {
    s.languages.clear();
    for (const auto& [name, table] : s.tables) s.languages.push_back(name);
}

// Reads the rest of a language read in part; false when it is now left out
// (the current language then falls back as after a load).
bool Complete(State& s, std::string_view language) {
    // Also true for a name that was never loaded, so callers look in `tables` themselves.
    auto unread = s.unread.find(language);
    if (unread == s.unread.end()) return true;
    // The entry is removed before the reading, so a language is completed at most once per load
    // whether or not its files are accepted. The retries in Lookup and TextIn end because of this.
    const std::vector<std::filesystem::path> paths = std::move(unread->second);
    s.unread.erase(unread);
    Table table;
    const bool ok = ReadLanguage(paths, table, [&s](std::string line) { Problem(s, std::move(line)); });
    auto at = s.tables.find(language);
    if (ok) {
        // `paths` holds the own file as well, so the new table replaces the partial one instead of
        // adding to it, and clashes between the own file and the folder are found.
        at->second = std::move(table);
    } else {
        s.tables.erase(at);
        ListLanguages(s);
        // The list was rebuilt just above, so front() cannot be the language that was dropped.
        if (s.current == language)
            s.current = s.tables.count("English") ? "English" : s.languages.empty() ? "" : s.languages.front();
    }
    // Raised on success as well, since a text missed before may now exist.
    ++s.generation;
    return ok;
}

} // namespace

namespace {
// A language's own file (its name, the menus' texts) now, the rest when it is needed.
void ReadOwnFile(State& s, const std::string& language, std::vector<std::filesystem::path> paths) {
    auto problem = [&s](std::string line) { Problem(s, std::move(line)); };
    // Needs s.dir from StartLoad: a path directly in it is the own file, a deeper one belongs to
    // the language's folder.
    std::vector<std::filesystem::path> own;
    for (const auto& path : paths)
        if (path.parent_path() == s.dir) own.push_back(path);
    // A language with folder files alone is still offered, with an empty table until its first
    // miss.
    Table table;
    if (!own.empty() && !ReadLanguage(own, table, problem)) return;
    s.tables[language] = std::move(table);
    // Every path is kept, the own file included, because Complete builds the table anew. With
    // Arabic.json and two folder files, one file is read now and all three later.
    if (own.size() < paths.size()) s.unread[language] = std::move(paths);
}

// Leaves `current` alone so that EndLoad can keep it if the language is offered again. Dropping
// `loading` abandons a load in pieces that was under way.
void StartLoad(State& s, const std::string& assetsDir) {
    s.loading.reset();
    s.tables.clear();
    s.unread.clear();
    s.loggedMissing.clear();
    s.problems.clear();
    s.dir = std::filesystem::path(assetsDir) / "i18n";
}

// Call it once the tables are in, since both the list and the choice of language come from them.
// Without English the first name in sorted order becomes current; with no tables the name is
// empty.
void EndLoad(State& s) {
    ListLanguages(s);
    if (!Localization::HasLanguage(s.current)) {
        s.current = Localization::HasLanguage("English") ? "English" : s.languages.empty() ? "" : s.languages.front();
    }
    ++s.generation;
}
} // namespace

// The first call only lists the files and each later one reads one language, so three languages
// take four calls, and with none the second call finishes. `assetsDir` counts on the first call
// alone. After true, the next call begins a new load.
bool Localization::LoadPiece(const std::string& assetsDir) {
    State& s = S();
    if (!s.loading) {
        StartLoad(s, assetsDir);
        s.loading = FindTables(s.dir);
        return false;
    }
    if (!s.loading->empty()) {
        auto first = s.loading->begin();
        ReadOwnFile(s, first->first, std::move(first->second));
        s.loading->erase(first);
        if (!s.loading->empty()) return false;
    }
    s.loading.reset();
    EndLoad(s);
    return true;
}

std::vector<std::string> Localization::Load(const std::string& assetsDir, Reading reading) {
    State& s = S();
    StartLoad(s, assetsDir);
    auto problem = [&s](std::string line) { Problem(s, std::move(line)); };
    // Reading everything leaves `unread` empty, so no later lookup touches the disk.
    if (reading == Reading::Everything) {
        ReadTables(assetsDir, s.tables, problem);
    } else {
        // Each language's own file now (its name, the menus' texts), the rest
        // when it is needed.
        for (auto& [language, paths] : FindTables(s.dir)) ReadOwnFile(s, language, std::move(paths));
    }
    EndLoad(s);
    return s.languages;
}

// The first test keeps unknown names from passing, as they have no `unread` entry either.
bool Localization::FullyRead(std::string_view language) {
    const State& s = S();
    return s.tables.find(language) != s.tables.end() && s.unread.find(language) == s.unread.end();
}

std::string Localization::CheckFiles(const std::string& assetsDir) {
    std::map<std::string, Table, std::less<>> tables;
    std::string report;
    ReadTables(assetsDir, tables, [&report](const std::string& line) { report += (report.empty() ? "" : "\n") + line; });
    return report;
}

std::string Localization::CheckTables(const std::string& assetsDir) {
    std::map<std::string, Table, std::less<>> tables;
    std::string report;
    auto add = [&report](const std::string& line) { report += (report.empty() ? "" : "\n") + line; };
    ReadTables(assetsDir, tables, add);
    const auto english = tables.find(std::string_view("English"));
    if (english == tables.end()) {
        // Finding no tables at all adds no line; the report then holds only what was refused.
        if (!tables.empty()) add("[i18n] no English table, which every missing text falls back to");
        return report;
    }
    // Lists the keys of `from` that `without` lacks, and is run both ways round. If English has
    // play and quit while another table has play and exit, the report says that table lacks quit
    // and has exit, which English lacks.
    auto keysOf = [](const Table& from, const Table& without) {
        std::string list;
        for (const auto& [key, text] : from)
            if (without.find(key) == without.end() && key.rfind("i18n.", 0) != 0) list += (list.empty() ? "" : ", ") + key;
        return list;
    };
    for (const auto& [language, table] : tables) {
        if (language == "English") continue;
        if (std::string lacks = keysOf(english->second, table); !lacks.empty())
            add("[i18n/" + language + "] lacks keys English has: " + lacks);
        if (std::string extra = keysOf(table, english->second); !extra.empty())
            add("[i18n/" + language + "] has keys English lacks: " + extra);
    }
    return report;
}

bool HasLetter(std::string_view utf8) {
    // ASCII letters, and every non-ASCII character of the scripts' letter
    // blocks (Latin-1 letters up to the general punctuation block; emoji,
    // arrows and symbols from U+2000 on are not letters). A named value
    // ("{hint_price}") is a number the game fills in, not words.
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '{') {
            // Only a closed, non-empty name of lowercase letters, digits and underscores is
            // skipped. "{Name}" is read on character by character, so its letters count.
            size_t end = i + 1;
            while (end < utf8.size() && ((utf8[end] >= 'a' && utf8[end] <= 'z') || utf8[end] == '_' ||
                                         (utf8[end] >= '0' && utf8[end] <= '9')))
                ++end;
            if (end < utf8.size() && utf8[end] == '}' && end > i + 1) {
                i = end + 1;
                continue;
            }
        }
        if (c < 0x80) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
            ++i;
            continue;
        }
        char32_t cp = 0;
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For the
        // bytes C3 A9 one byte follows: C3 & 1F is 3, and 3 shifted by six bits joined with 29
        // gives E9, a Latin letter.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        cp = c & (0x3F >> extra);
        // The bound keeps a sequence cut short by the end of the text from being read past it.
        for (int k = 1; k <= extra && i + size_t(k) < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + size_t(k)] & 0x3F);
        i += size_t(extra) + 1;
        // D7 and F7 are the multiplication and division signs, which sit among the Latin letters.
        const bool letters = (cp >= 0xC0 && cp < 0x2000 && cp != 0xD7 && cp != 0xF7) ||  // Latin ... Devanagari ...
                             (cp >= 0x3040 && cp < 0xA000) ||                           // kana, CJK
                             (cp >= 0xAC00 && cp < 0xD7B0) ||                           // Hangul
                             (cp >= 0xFB50 && cp < 0xFE00) || (cp >= 0xFE70 && cp < 0xFF00);  // Arabic forms
        if (letters && !(cp >= 0x300 && cp < 0x370)) return true;  // combining marks alone are no letters
    }
    return false;
}

// Walks the text until one character decides: an ASCII letter or another left-to-right letter
// gives false, a right-to-left one true. A text without letters gives false.
bool FirstLetterIsRightToLeft(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
            ++i;
            continue;
        }
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        char32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + size_t(k) < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + size_t(k)] & 0x3F);
        // Cut out before `i` is used up, for the HasLetter test on this one character below.
        const std::string_view one = utf8.substr(i, size_t(extra) + 1);
        i += size_t(extra) + 1;
        // Both digit rows lie inside the first range tested below, so they must be skipped before
        // it, or a text opening with such a digit would count as right to left.
        if (cp >= 0x0660 && cp <= 0x0669) continue;  // Arabic-Indic digits lead no direction
        if (cp >= 0x06F0 && cp <= 0x06F9) continue;
        // The Arabic letter alef, bytes D8 A7, decodes to 627 and falls in the first range.
        const bool rtl = (cp >= 0x0590 && cp < 0x0900) ||  // Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan ...
                         (cp >= 0xFB1D && cp < 0xFE00) ||  // Hebrew and Arabic presentation forms
                         (cp >= 0xFE70 && cp < 0xFF00) ||
                         (cp >= 0x10800 && cp < 0x10F00) || (cp >= 0x1E800 && cp < 0x1EF00);
        if (rtl) return true;
        // What is neither right-to-left nor a letter, such as an emoji, decides nothing and the
        // next character is tried.
        if (HasLetter(one)) return false;
    }
    return false;
}

// Reads the files afresh, so the loaded tables neither matter nor change. Refused files are passed
// over silently, and an unknown language gives an empty list.
std::vector<std::string> Localization::KeysIn(const std::string& assetsDir, std::string_view language) {
    std::map<std::string, Table, std::less<>> tables;
    ReadTables(assetsDir, tables, [](std::string) {});
    std::vector<std::string> keys;
    if (auto it = tables.find(language); it != tables.end())
        for (const auto& [key, text] : it->second) keys.push_back(key);
    return keys;  // a map's order: sorted
}

std::vector<Localization::Untranslated> Localization::ListUntranslated(const std::string& assetsDir) {
    std::map<std::string, Table, std::less<>> tables;
    ReadTables(assetsDir, tables, [](std::string) {});
    std::vector<Untranslated> out;
    const auto english = tables.find(std::string_view("English"));
    if (english == tables.end()) return out;
    for (const auto& [language, table] : tables) {
        if (language == "English") continue;
        // The total counts the whole table, "brand." and "i18n." keys included, though those are
        // never listed.
        Untranslated u{language, {}, table.size()};
        // "i18n.kept": the keys whose text is the English one on purpose ("No" in Spanish), comma separated.
        std::set<std::string, std::less<>> kept;
        if (auto note = table.find(std::string_view("i18n.kept")); note != table.end()) {
            std::string item;
            // The added comma closes the last item, so "no, ok" yields both no and ok. Spaces are
            // dropped wherever they stand.
            for (char c : note->second + ",") {
                if (c == ',') {
                    if (!item.empty()) kept.insert(item);
                    item.clear();
                } else if (c != ' ') {
                    item += c;
                }
            }
        }
        for (const auto& [key, text] : table) {
            if (key.rfind("brand.", 0) == 0 || key.rfind("i18n.", 0) == 0 || kept.count(key)) continue;
            auto en = english->second.find(key);
            // A scaffolded table names itself by its English name until the translator writes its own.
            const bool placeholderName = key == "language.name" && text == language;
            // HasLetter lets a text such as "12:30" equal the English one without being listed.
            // The language's own name needs no English counterpart to be listed.
            if (placeholderName || (en != english->second.end() && en->second == text && HasLetter(text)))
                u.keys.push_back(key);
        }
        if (!u.keys.empty()) out.push_back(std::move(u));
    }
    return out;
}

const std::vector<std::string>& Localization::Problems() { return S().problems; }

// The named values stay, and the raised generation makes texts that remember the old one ask
// again.
void Localization::Unload() {
    State& s = S();
    s.tables.clear();
    s.unread.clear();
    s.languages.clear();
    s.loggedMissing.clear();
    s.problems.clear();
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
    // Completed before the switch, so a language whose files are refused does not become current.
    // If it was current already, Complete has moved to the fallback, and that is the name logged.
    if (!Complete(s, name)) {
        Log::Error("i18n", "[" + std::string(name) + "] its tables do not read; staying in " +
                               (s.current.empty() ? std::string("no language") : s.current));
        return false;
    }
    // Complete raises the generation only when it had files to read, so the change of language
    // needs its own step.
    if (s.current != name) {
        s.current = std::string(name);
        ++s.generation;
    }
    return true;
}

const std::string& Localization::CurrentLanguage() { return S().current; }

bool Localization::RightToLeft() {
    State& s = S();
    if (s.tables.find(s.current) == s.tables.end()) return false;
    // If the own file lacks the name, TextIn reads the language's remaining files. A language
    // without a name counts as left to right.
    const std::string name = TextIn(s.current, "language.name");
    return !name.empty() && FirstLetterIsRightToLeft(name);
}

const std::vector<std::string>& Localization::Languages() { return S().languages; }

// A language read only in part counts as present.
bool Localization::HasLanguage(std::string_view name) { return S().tables.find(name) != S().tables.end(); }

std::vector<std::string> Localization::OfferedLanguages() {
    std::vector<std::string> out;
    if (HasLanguage("English")) out.push_back("English");
    for (const std::string& name : S().languages)
        if (name != "English") out.push_back(name);
    return out;
}

bool Localization::HasKey(std::string_view key) {
    // English must be whole first, or a key from its folder files would seem missing.
    Complete(S(), "English");
    auto english = S().tables.find(std::string_view("English"));
    return english != S().tables.end() && english->second.find(key) != english->second.end();
}

// Does not fall back to English. A miss in a partly read language reads the rest and asks once
// more; Complete has then removed the `unread` entry, so a second miss returns empty.
std::string Localization::TextIn(std::string_view language, std::string_view key) {
    State& s = S();
    auto table = s.tables.find(language);
    if (table == s.tables.end()) return {};
    auto text = table->second.find(key);
    if (text != table->second.end()) return text->second;
    if (s.unread.find(language) == s.unread.end() || !Complete(s, language)) return {};
    return TextIn(language, key);
}

std::string Localization::Lookup(std::string_view key, std::string_view fallbackText) {
    State& s = S();
    auto table = s.tables.find(s.current);
    if (table != s.tables.end()) {
        if (auto text = table->second.find(key); text != table->second.end()) return text->second;
        // Read in part: the rest may hold it.
        if (s.unread.find(s.current) != s.unread.end()) {
            // If this fails, the current language has changed and the second pass looks in the new
            // one. Each pass takes an entry out of `unread`, so the repeats end.
            Complete(s, s.current);
            return Lookup(key, fallbackText);
        }
    }
    // A text the current language lacks is shown in English, else as its key.
    Complete(s, "English");
    // Set only after Complete, which may replace or erase the English table and would leave an
    // earlier pointer dangling.
    const std::string* fallback = nullptr;
    if (auto english = s.tables.find(std::string_view("English")); english != s.tables.end()) {
        if (auto text = english->second.find(key); text != english->second.end()) fallback = &text->second;
    }
    // insert tells whether the pair is new, which limits the log to one line for each. The
    // separator keeps "ab" with "c" apart from "a" with "bc".
    if (s.loggedMissing.insert(s.current + '\x1f' + std::string(key)).second) {
        Log::Error("i18n", "[" + (s.current.empty() ? std::string("no language") : s.current) + "] no text for key \"" +
                               std::string(key) + "\"; " +
                               (fallback || !fallbackText.empty() ? "the English text is shown" : "the key is shown"));
    }
    if (fallback) return *fallback;
    return std::string(fallbackText.empty() ? key : fallbackText);
}

// A text names a value by "{name}"; names without a value stay as written.
std::string Localization::Translate(std::string_view key, std::string_view fallbackText) {
    std::string text = Lookup(key, fallbackText);
    const State& s = S();
    if (s.values.empty() || text.find('{') == std::string::npos) return text;
    // In "Pay {hint_price} now" the braces are at 4 and 15, so the name is the 10 characters from
    // 5. With the value "50" the text becomes "Pay 50 now" and the search resumes at 6.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        auto value = s.values.find(std::string_view(text).substr(open + 1, close - open - 1));
        if (value == s.values.end()) {
            // Steps over the name and leaves it as written, which keeps "{0}" for Format to fill.
            open = close;
            continue;
        }
        text.replace(open, close - open + 1, value->second);
        // Moves past the inserted value, so braces inside it are not expanded in turn.
        open += value->second.size();
    }
    return text;
}

void Localization::SetValue(std::string_view name, std::string value) {
    State& s = S();
    auto at = s.values.find(name);
    // An equal value stops here, so setting the same one every frame does not make texts ask
    // again.
    if (at != s.values.end() && at->second == value) return;
    s.values[std::string(name)] = std::move(value);
    ++s.generation;
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& args,
                                 std::string_view fallback) {
    // Named values are filled in before the arguments, so a "{name}" inside an argument is not
    // looked up.
    std::string text = Translate(key, fallback);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        // Fills each occurrence of the slot and searches on behind the inserted text, so an
        // argument holding its own slot cannot loop for ever. Slots beyond the arguments stay:
        // "{0} / {1}" with only "3" gives "3 / {1}".
        for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + args[i].size()))
            text.replace(at, slot.size(), args[i]);
    }
    return text;
}

// One SetLanguage can raise this twice, and a Translate that has to read more files raises it too,
// so compare for equality and count on no fixed step.
uint64_t Localization::Generation() { return S().generation; }

} // namespace rb
