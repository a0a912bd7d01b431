/*
 * Returns the first non-empty value from an ordered list of environment variables, with LANGUAGE
 * cut at its first colon: "ar:en" gives "ar".
 */
#include "posix/SystemLocale.h"

#include <cstdlib>
#include <string_view>

namespace rb::posix {

std::string LocaleFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        std::string_view text(value);
        if (std::string_view(name) == "LANGUAGE") text = text.substr(0, text.find(':'));
        if (!text.empty()) return std::string(text);
    }
    return {};
}

} // namespace rb::posix
