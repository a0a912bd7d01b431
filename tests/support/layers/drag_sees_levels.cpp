// Must not compile: a mechanic never sees the levels that use it.
#include "levels/Level8Click.h"
