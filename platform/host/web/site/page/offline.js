// The site's service worker: it makes the page cross-origin isolated where the server does not,
// and keeps the site for offline play.

import { fail, MESSAGES } from './messages.js';

// The site's storage, in which the page remembers its reload. With site data blocked (cookies
// and storage off) every access throws; the page then does without what it would have kept.

export function recall(storage, key) {
  try {
    return window[storage].getItem(key);
  } catch (e) {
    return null;
  }
}

// False when nothing can be kept.
export function keep(storage, key, value) {
  try {
    if (value === null) window[storage].removeItem(key);
    else window[storage].setItem(key, value);
    return true;
  } catch (e) {
    return false;
  }
}

const serviceWorkers = () => ('serviceWorker' in navigator && window.isSecureContext ?
  navigator.serviceWorker : null);

// The site's service worker keeps the site for offline play; on a page that is isolated already
// it is registered once the game shows, so that its first download does not slow the start.
export function keepForOffline() {
  const workers = serviceWorkers();
  if (workers !== null) {
    workers.register('sw.js').catch((error) => console.warn('korvalo: no service worker:', error));
  }
}

// True once a service worker of the site is active; false when its installation failed. A first
// download on a slow connection takes the time it takes: meanwhile the page says it is loading.
function activated(registration) {
  return new Promise((resolve) => {
    const look = () => {
      if (registration.active) return resolve(true);
      const worker = registration.installing || registration.waiting;
      if (!worker) return resolve(false);
      worker.addEventListener('statechange', look, { once: true });
    };
    look();
  });
}

// Where the server sends no isolation headers, the service worker adds them: a page it did not
// serve yet is reloaded once so that it does.
export const RELOADED = 'korvalo-reloaded';
export async function isolate() {
  const workers = serviceWorkers();
  if (workers === null) return fail(MESSAGES.notIsolated);
  let registration;
  try {
    registration = await workers.register('sw.js');
  } catch (error) {
    return fail(MESSAGES.notIsolated, error);
  }
  if (!await activated(registration)) return fail(MESSAGES.notIsolated, 'no service worker');
  // A page that cannot remember the reload would reload for ever.
  if (recall('sessionStorage', RELOADED) !== null || !keep('sessionStorage', RELOADED, '1')) {
    return fail(MESSAGES.notIsolated);
  }
  location.reload();
}

