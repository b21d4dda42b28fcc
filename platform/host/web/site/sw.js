// The site's service worker. It answers every request of the site with the headers that isolate
// the page (so that the game's threads may share memory even on a host that cannot send them),
// and keeps one version of the site so that the game plays offline once it has been loaded. The
// network comes first while there is one, so a new version of the site shows at once.
'use strict';

/* @generated@ */

// How long a request waits for the network before the kept copy answers, and how long after such
// a wait the network is not waited for again (a connection that neither answers nor fails).
const NETWORK_PATIENCE_MS = 3000;
const STALLED_FOR_MS = 30000;
let stalledUntil = 0;

// The cache holds exactly this version: each file is checked against its hash as it comes, so a
// site updated during the download fails the installation instead of mixing two versions, and the
// version that is active stays.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(Object.entries(SITE).map(async ([file, integrity]) => {
      const answer = await fetch(new Request(file, { cache: 'no-cache', integrity }));
      if (!answer.ok) throw new Error(`${file}: ${answer.status}`);
      await cache.put(file, answer);
    }));
    await self.skipWaiting();
  })());
});

// Once this version is active the others' caches go.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('korvalo-') && name !== CACHE)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

function isolated(answer) {
  // Opaque and error answers cannot be changed; the site's own files never are either.
  if (answer.status === 0 || answer.type === 'opaque' || answer.type === 'opaqueredirect') {
    return answer;
  }
  const headers = new Headers(answer.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(answer.body, {
    status: answer.status, statusText: answer.statusText, headers,
  });
}

async function keptCopy(request) {
  const cache = await caches.open(CACHE);
  return await cache.match(request, { ignoreSearch: true }) ||
    (request.mode === 'navigate' ? cache.match('index.html') : undefined);
}

// The network's answer; the kept copy when the network fails, or is slow to answer while a copy
// is kept. The network's answers are never kept: the cache holds the installed version only.
async function answer(request) {
  const kept = keptCopy(request);
  if (Date.now() < stalledUntil) {
    const copy = await kept;
    if (copy) return isolated(copy);
  }
  const network = fetch(request);
  let timer;
  const slow = new Promise((resolve) => { timer = setTimeout(resolve, NETWORK_PATIENCE_MS, null); });
  let first;
  try {
    first = await Promise.race([network, slow]);
  } catch (offline) {
    const copy = await kept;
    if (copy) return isolated(copy);
    throw offline;
  } finally {
    clearTimeout(timer);
  }
  if (first !== null) return isolated(first);
  const copy = await kept;
  if (copy) {
    stalledUntil = Date.now() + STALLED_FOR_MS;
    network.catch(() => {});
    return isolated(copy);
  }
  return isolated(await network);  // nothing kept: the network is all there is
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin || event.request.method !== 'GET') return;
  event.respondWith(answer(event.request));
});
