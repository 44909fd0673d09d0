// sw.js: the service worker that keeps the game for offline play. The build stamps it with
// its version and its files (tools/assemble.js replaces the markers): installing fetches
// every file into a cache of that version (the Chinese font's package when a page first
// asks for it); activating deletes the caches of older
// versions; every request of the site is answered from the cache first (the page's address
// whatever its query), then from the network.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
// Kept the first time a page fetches them (the Chinese font: only pages in Chinese need it).
var LATER = @LATER@;
var CACHE = 'rallyhawk-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Revalidated against the browser's cache, so a first visit does not fetch twice.
    return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: 'no-cache'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('rallyhawk-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The game's page, whatever its query (?lang=zh, ?autoplay): one cached copy.
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope).pathname;
  var isPage = request.mode === 'navigate' && (url.pathname === scope || url.pathname === scope + 'index.html');
  event.respondWith(caches.open(CACHE).then(function (cache) {
    var key = isPage ? './' : request;
    return cache.match(key, {ignoreSearch: isPage}).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        var name = url.pathname.split('/').pop();
        if (response.ok && LATER.indexOf(name) >= 0) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
