// Compiles: the game sees every room's public headers.
#include "platform/scene/World.h"
#include "platform/ui/UiButton.h"
