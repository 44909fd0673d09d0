// sw.js: the service worker that keeps the game for offline play. The build stamps it with
// its version and its files (tools/assemble.js replaces the two markers): installing
// fetches every file into a cache of that version; activating deletes the caches of older
// versions; every request of the site is answered from the cache first (the page's address
// whatever its query), then from the network.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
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
  var isPage = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    var key = isPage ? './' : request;
    return cache.match(key, {ignoreSearch: isPage}).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
