#include "core/RunState.h"

RunState& RunState::Current() {
    static RunState* state = new RunState();  // lives until the process ends
    return *state;
}

void RunState::Reset() { Current() = RunState(); }
