// The site's service worker. It answers every request of the site with the headers that isolate
// the page (so that the game's threads may share memory even on a host that cannot send them),
// and keeps a copy of each file so that the game plays offline once it has been loaded. The
// network comes first while there is one, so a new version of the site shows at once.
'use strict';

const CACHE = 'korvalo-site-1';
const SITE = [
  './', 'index.html', 'page.js', 'korvalo.js', 'korvalo.wasm', 'korvalo.worker.js',
  'manifest.webmanifest', 'icons/korvalo-32.png', 'icons/korvalo-192.png',
  'icons/korvalo-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function isolated(response) {
  // Opaque and error answers cannot be changed; the site's own files never are either.
  if (response.status === 0 || response.type === 'opaque' || response.type === 'opaqueredirect') {
    return response;
  }
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, {
    status: response.status, statusText: response.statusText, headers,
  });
}

async function answer(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok && request.method === 'GET') await cache.put(request, response.clone());
    return isolated(response);
  } catch (offline) {
    const kept = await cache.match(request, { ignoreSearch: true }) ||
      (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    if (kept) return isolated(kept);
    throw offline;
  }
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin || event.request.method !== 'GET') return;
  event.respondWith(answer(event.request));
});
