// Must not compile: the ads room never sees the menus beside it.
#include "navigation/_1MainMenu.h"
