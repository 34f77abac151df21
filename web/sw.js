// Keeps the page's files for offline play. The page maker fills in `version` (made from the
// content of every file) and `files`: a new build is a new worker with a new cache, which
// takes over once it holds all of the new files, and the old cache is then deleted. Every
// answer comes from this worker's own cache, so a page never mixes two builds.
'use strict';
const version = '@VERSION@';
const files = [@FILES@];
const cacheName = `mergekeep-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Checked with the server, never taken from the HTTP cache unasked (a stale copy must not
    // enter a new build); a file the page has just fetched comes back "not modified".
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== cacheName && name.startsWith('mergekeep-'))
        await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET')
    return;
  const url = new URL(request.url);
  if (url.origin !== location.origin)
    return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page itself whatever its query (index.html?arg=...), the other files by path.
    const key = request.mode === 'navigate' ? new URL('index.html', location.href).href
                                            : url.origin + url.pathname;
    const kept = await cache.match(key);
    return kept || fetch(request);
  })());
});
