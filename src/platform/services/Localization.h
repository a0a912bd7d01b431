#pragma once
// Translation tables: flat JSON objects of texts by key ({"play": "PLAY"}),
// one language being <assets>/i18n/<Language>.json together with every
// <assets>/i18n/<Language>/*.json (per-level texts live there), merged into
// one table. The name is the language's ("English", "Arabic"). One language
// is current; texts ask for theirs with Translate(key).
//
// Load replaces every table. A file that is not a flat object of strings is
// refused with one log line naming it, and its language is left out; a key
// defined in two files of one language is logged naming both (the first in
// name order is kept). Problems() lists these lines for the asset check. After a load
// the current language stays if it is still offered, else it becomes
// "English" (or the first language found).
//
// Every change of the tables or of the current language bumps Generation(),
// so a text that remembers the generation it was set at knows cheaply when to
// ask again (see LocalizedText).
//
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class Localization {
public:
    // Reads <assetsDir>/i18n (each language's file and folder); returns the
    // languages loaded, sorted.
    // No folder means no languages (logged at debug level).
    //
    // OnDemand reads each language's own <Language>.json only (its name and
    // the menus' texts) and the rest of a language when it first becomes
    // current (SetLanguage) or misses a text (Translate, TextIn, HasKey): a
    // start reads one language, not all. A file refused then is logged and
    // its language left out from then on (a current one falls back as after
    // a load; SetLanguage to it fails and stays).
    enum class Reading { Everything, OnDemand };
    static std::vector<std::string> Load(const std::string& assetsDir, Reading reading = Reading::Everything);
    // As Load(OnDemand), one language's own file a call (a start in short
    // pieces): true once the last is read, and the tables are then as after
    // Load. Until then the texts are those of no language.
    static bool LoadPiece(const std::string& assetsDir);
    // Whether every file of `language` has been read (false when not offered).
    static bool FullyRead(std::string_view language);
    static void Unload();
    // What the last Load refused or found defined twice, one line each.
    static const std::vector<std::string>& Problems();
    // The asset check: the tables under <assetsDir>/i18n read apart from the
    // loaded ones; one line per refused file, key defined twice, and
    // language with keys English lacks or lacking keys English has. Empty
    // when they all agree.
    static std::string CheckTables(const std::string& assetsDir);
    // Only what Load would refuse or find defined twice under <assetsDir>/i18n
    // (the tables are read apart from the loaded ones): one line each, or
    // empty when Load would take every file as it is.
    static std::string CheckFiles(const std::string& assetsDir);
    // What is still untranslated under <assetsDir>/i18n: per language other
    // than English, its keys whose text is the English one word for word (as
    // scripts/add-language leaves them) while that text holds a letter. Keys
    // under "brand." are names kept in every language and never listed;
    // "language.name" is listed while it is the language's English name.
    // Keys under "i18n." are notes for this check, not texts: a table's
    // "i18n.kept" lists (comma separated) the keys whose text is the English
    // one on purpose ("No" in Spanish). CheckTables does not ask for them.
    // Languages in name order, keys sorted; a language with none is left out.
    // The keys of `language`'s tables under <assetsDir>/i18n, sorted.
    static std::vector<std::string> KeysIn(const std::string& assetsDir, std::string_view language);
    struct Untranslated {
        std::string language;
        std::vector<std::string> keys;
        size_t total = 0;  // the language's keys
    };
    static std::vector<Untranslated> ListUntranslated(const std::string& assetsDir);

    // Sets the current language of all localised texts by language name.
    // An unknown name is logged and changes nothing.
    static bool SetLanguage(std::string_view name);
    static const std::string& CurrentLanguage();  // "" when nothing is loaded
    // Whether the current language reads right to left: its own name (the
    // key "language.name" of its table) is written in a right-to-left script.
    static bool RightToLeft();
    static const std::vector<std::string>& Languages();
    static bool HasLanguage(std::string_view name);
    // The languages in the order a list offers them: English first, then the
    // others by name.
    static std::vector<std::string> OfferedLanguages();
    // Whether English (the table every text falls back to) has `key`.
    static bool HasKey(std::string_view key);
    // `language`'s own text for `key` whatever the current language is (a
    // language list shows each name in its own language); empty when missing.
    static std::string TextIn(std::string_view language, std::string_view key);

    // The current language's text for `key`; a key it lacks comes back in
    // English, or when English lacks it too as `fallback` (code that shows a
    // text passes its English one), else as the key itself (logged once per
    // key and language).
    static std::string Translate(std::string_view key, std::string_view fallback = {});

    // Named values a text may show: "{hint_price}" in any text reads as the
    // value set here (amounts the game keeps in one table, so a text follows
    // its number). Setting a different value bumps Generation().
    static void SetValue(std::string_view name, std::string value);

    // Translate(key) with "{0}", "{1}", ... replaced by `args` in order
    // (numbers keep their place in either reading direction).
    static std::string Format(std::string_view key, const std::vector<std::string>& args,
                              std::string_view fallback = {});

    static uint64_t Generation();

private:
    static std::string Lookup(std::string_view key, std::string_view fallback);
};

// Whether a text holds a letter of some script (words a player reads), not
// only digits, signs, arrows and emoji.
bool HasLetter(std::string_view utf8);
// Whether the first letter of a text (digits, signs and emoji skipped) is of
// a right-to-left script (Hebrew, Arabic, Syriac, Thaana, N'Ko ...).
bool FirstLetterIsRightToLeft(std::string_view utf8);

} // namespace rb
