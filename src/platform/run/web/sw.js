// The page's service worker (scripts/web-site fills in the version and the
// files). It keeps one build's files together in one cache: the page and
// everything it loads, fetched on install, so the game starts with no network
// at all. A new build installs beside the running one (downloading in the
// background) and waits; the page tells it to take over when the player is at
// the menu, then reloads. Old builds' caches go once the new one is active.
'use strict';
const VERSION = '/*RB_VERSION*/';
const FILES = /*RB_PRECACHE*/[];
const CACHE = 'riddlebox-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Files named by their content may come from the browser's HTTP cache (the
    // page has just read them); the others from the network.
    const named = /\.[0-9a-f]{12}\./;
    try {
      await cache.addAll(FILES.map((f) => new Request(f, { cache: named.test(f) ? 'default' : 'reload' })));
    } catch (e) {
      // A file missing, the network gone, no room left: this build is not
      // kept (the running one plays on) and the open pages hear why.
      await caches.delete(CACHE);
      for (const client of await self.clients.matchAll({ includeUncontrolled: true }))
        client.postMessage({ type: 'install-failed', version: VERSION, message: String(e && e.message || e) });
      throw e;
    }
    // The first visit has nothing to replace: take over at once.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('riddlebox-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  const data = event.data || {};
  if (data.type === 'take-over') self.skipWaiting();
  else if (data.type === 'version' && event.source) event.source.postMessage({ type: 'version', version: VERSION });
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page under any query (?script=, ?build=) is the cached page.
  const scope = new URL(self.registration.scope);
  const isPage = url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html';
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = isPage ? await cache.match('./') : await cache.match(request, { ignoreSearch: true });
    if (hit) return hit;
    return fetch(request);
  })());
});
