#pragma once
// The user's locale as the environment states it.
#include <string>

namespace rb::posix {

// The first set of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG,
// such as "ar_EG.UTF-8"; empty when none is set.
std::string LocaleFromEnvironment();

} // namespace rb::posix
