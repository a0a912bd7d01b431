// Must not compile: the bottom game room never sees the levels above it.
#include "levels/Level1Handler.h"
