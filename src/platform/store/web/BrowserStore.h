#pragma once
// The preferences store's folder in a browser (emscripten builds only): the
// page mounts the browser's persistent file system (IndexedDB) over the
// store's data directory and fills it before the game starts (shell.html);
// after each committed change the store asks for it to be written back.
// Writes are queued: one runs at a time, and a change made while one runs is
// written by the next.
namespace rb::web {

void FlushBrowserStore();

} // namespace rb::web
