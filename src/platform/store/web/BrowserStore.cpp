/*
 * Calls the page's flush hook, or does nothing where the page defines none.
 */
#include "web/BrowserStore.h"

#include <emscripten.h>

namespace rb::web {

void FlushBrowserStore() {
    EM_ASM({
        if (Module.rbFlushStore) Module.rbFlushStore();
    });
}

} // namespace rb::web
