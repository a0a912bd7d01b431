#pragma once
// Translation tables: one flat JSON object per language under
// <assets>/i18n/<Language>.json ({"play": "PLAY", ...}), the file name being
// the language's name ("English", "Arabic"). One language is current; texts
// ask for theirs with Translate(key).
//
// Load replaces every table. A file that is not a flat object of strings is
// refused with one log line naming it; the others still load. After a load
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
    // Reads <assetsDir>/i18n/*.json; returns the languages loaded, sorted.
    // No folder means no languages (logged at debug level).
    static std::vector<std::string> Load(const std::string& assetsDir);
    static void Unload();

    // Sets the current language of all localised texts by language name.
    // An unknown name is logged and changes nothing.
    static bool SetLanguage(std::string_view name);
    static const std::string& CurrentLanguage();  // "" when nothing is loaded
    static const std::vector<std::string>& Languages();
    static bool HasLanguage(std::string_view name);

    // The current language's text for `key`; a key it lacks comes back as
    // itself (logged once per key and language).
    static std::string Translate(std::string_view key);

    static uint64_t Generation();
};

} // namespace rb
