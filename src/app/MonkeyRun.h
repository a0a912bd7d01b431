#pragma once
// riddlebox --monkey: every level of the gameplay scene (on the build the
// command line names) played by the seeded monkey (the scenario command
// `monkey`), several seeds a level, each from a fresh start of the level;
// then, unless the monkey won it, the level's `solve` from wherever the
// monkey left it. A seed ends in one of three states:
//
//   won      the monkey's gestures completed the level (by chance)
//   failed   the level showed its fail and started again by itself (and
//            `solve` then completed it)
//   solved   `solve` then completed it
//
// and anything else is a fault: stuck (`solve` could not win from there, or
// a finger could not reach what it needs), a second completion report, an
// error line in the log. It prints one row a level (and each fault) and
// returns 1 when any seed is stuck or faulty, 0 otherwise.
#include <iosfwd>

#include "platform/run/CommandLine.h"

int RunMonkey(const rb::EngineConfig& config, std::ostream& out);
