// Keeps the game's files in a cache of this build, so a second start works with the network off. The build
// script writes the build's own name over the placeholder below: a new build is a new cache, filled while the old
// one still serves, and the old one is deleted once the new worker takes over.
'use strict';

const BUILD = '__SANDCOVE_BUILD__';
const CACHE_PREFIX = 'sandcove-';
const CACHE = CACHE_PREFIX + BUILD;

const GAME_FILES = [
  './',
  'index.html',
  'sandcove-page.js',
  'sandcove-page.css',
  'sandcove.js',
  'sandcove.wasm',
  'sandcove.data',
  'manifest.webmanifest',
  'icons/icon-192.png',
  'icons/icon-512.png',
  'icons/icon-maskable-512.png',
  'icons/apple-touch-icon.png',
];

// Revalidated rather than taken from the HTTP cache as it stands: the cache gets this build's files, and a file
// the page has just downloaded costs only a check.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(GAME_FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE).map((name) => caches.delete(name))),
      )
      .then(() => self.clients.claim()),
  );
});

// The game's files come from the cache first; the page's query (?seed=…) does not make another file. Anything
// else, and anything the cache lacks, goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((cached) => {
        if (cached) return cached;
        if (request.mode === 'navigate') {
          return fetch(request).catch(() => cache.match('./').then((page) => page || Response.error()));
        }
        return fetch(request);
      }),
    ),
  );
});
