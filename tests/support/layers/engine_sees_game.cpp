// Must not compile: the engine never sees the game.
#include "core/GameManager.h"
