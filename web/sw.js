// The page's service worker: after one visit the player and every game file
// it fetched are in the browser's cache, so that the page plays with no
// network. Each request goes to the network first (a new release of the
// player or a game is seen at once), and to the cache when the network
// fails.
'use strict';
const CACHE = 'yol-v1';
// The player's own files, kept at once; the rest (the manifest and its
// icon, the games) as they are fetched.
const PLAYER = ['./', 'index.html', 'yol.css', 'yol.js', 'yol-player.js', 'yol-player.wasm'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PLAYER)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (error) {
      // The page's address with its query (?game=...) is the same page.
      const kept = await cache.match(request) || await cache.match(request, { ignoreSearch: true });
      return kept || new Response('', { status: 504, statusText: 'Offline' });
    }
  })());
});
