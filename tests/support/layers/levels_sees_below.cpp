// Compiles: a game room sees the engine and the rooms below it.
#include "core/GameplayHandler.h"
#include "drag/DragCore.h"
#include "platform/scene/World.h"
