// Must not compile: an adapter's header is private to its room.
#include "platform/render/sdl/SdlWindow.h"
