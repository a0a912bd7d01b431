// Must not compile: a room sees only the rooms below it.
#include "platform/ui/UiButton.h"
