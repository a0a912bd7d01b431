// Must not compile: not even by the room's own short path.
#include "sdl/SdlWindow.h"
