// The page's side of keeping the game in progress and the statistics per level
// (platform/host/web/web_store.h): the site's own storage, which only the page's thread can reach,
// and the one lock that lets a single page of the site keep its game and count games. The program
// calls the korvalo_web_keep_* (and korvalo_web_keep_statistics_*) functions on Module, on this
// thread, and waits for each answer. Each takes the program's memory (heap), a text there (at,
// length; empty where the call has none) and a buffer there (out, size) for the kept record, the
// place a record was set aside, or what a failure concerns: the key, a line break and the
// browser's words for the cause. The program words failures for the player.
(function () {
  'use strict';

  /* @generated@ */

  const GAME = 'korvalo.game';           // the game in progress
  const SET_ASIDE = 'korvalo.game.bad';  // the last kept game the program refused to bring back
  const STATISTICS = 'korvalo.statistics';  // the player's statistics per level
  const STATISTICS_SET_ASIDE = 'korvalo.statistics.bad';
  // Held by the page that keeps its game for as long as it lives: the browser lets go of a lock
  // whose page is gone, so a page that crashed or was closed never holds the next one back.
  const LOCK = 'korvalo.game';

  const Module = window.Module;
  if (!Module) return;

  let claim = kWebKeepPending;
  let cause = '';        // the browser's words, once claim is a failure
  let letGo = null;      // ends the hold on the lock
  let holding = false;   // this page holds the lock and has not let go of it

  const describe = (error) => (error && error.name ? `${error.name}: ${error.message}` : String(error));

  // Asked as the page loads, so that the answer is in when the program starts.
  function requestLock() {
    // Where site data is blocked (cookies and storage off), every access to the storage throws.
    try {
      window.localStorage.getItem(GAME);
    } catch (error) {
      claim = kWebKeepBlocked;
      cause = describe(error);
      return;
    }
    if (!navigator.locks) {
      claim = kWebKeepNoWebLocks;
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
      if (lock === null) {
        claim = kWebKeepHeldByAnother;
        return undefined;
      }
      claim = kWebKeepClaimed;
      holding = true;
      return new Promise((resolve) => { letGo = resolve; });
    }).catch((error) => {
      claim = kWebKeepNoLock;
      cause = describe(error);
    });
  }

  // From the moment it lets go, the page writes nothing: another page may keep its game by then.
  function release() {
    holding = false;
    if (letGo !== null) letGo();
    letGo = null;
  }

  // Writes text into the program's memory as UTF-8: as many bytes as fit, and a zero byte after
  // them when there is room. Answers the text's whole length in bytes.
  function put(heap, out, size, text) {
    const bytes = new TextEncoder().encode(text);
    heap.set(bytes.subarray(0, size), out);
    if (bytes.length < size) heap[out + bytes.length] = 0;
    return bytes.length;
  }

  // The program's memory is shared, which the decoder does not read: a copy is.
  const take = (heap, at, length) => new TextDecoder().decode(heap.slice(at, at + length));

  // A failure: the answer, with the key it concerns and the browser's words for its cause.
  function failed(heap, out, size, answer, key, why) {
    put(heap, out, size, `${key}\n${why}`);
    return answer;
  }

  // The calls of one kept text: the game in progress, or the statistics per level.
  function keeping(key, setAsideKey) {
    return {
      load(heap, at, length, out, size) {
        try {
          const kept = window.localStorage.getItem(key);
          return kept === null ? kWebKeepNothing : put(heap, out, size, kept);
        } catch (error) {
          return failed(heap, out, size, kWebKeepCannotRead, key, describe(error));
        }
      },
      // A full storage (QuotaExceededError) or one that was blocked meanwhile throws.
      save(heap, at, length, out, size) {
        if (!holding) return failed(heap, out, size, kWebKeepNotHolding, key, '');
        try {
          window.localStorage.setItem(key, take(heap, at, length));
          return kWebKeepDone;
        } catch (error) {
          return failed(heap, out, size, kWebKeepCannotWrite, key, describe(error));
        }
      },
      // The kept text, whole whatever its length, goes under the second key; only once it is
      // there does the first let go of it. A copy that fails leaves the first key as it was.
      setAside(heap, at, length, out, size) {
        if (!holding) return failed(heap, out, size, kWebKeepNotHolding, setAsideKey, '');
        try {
          const kept = window.localStorage.getItem(key);
          if (kept === null) return failed(heap, out, size, kWebKeepCannotSetAside, setAsideKey, 'nothing is kept');
          window.localStorage.setItem(setAsideKey, kept);
        } catch (error) {
          return failed(heap, out, size, kWebKeepCannotSetAside, setAsideKey, describe(error));
        }
        try {
          window.localStorage.removeItem(key);
        } catch (error) {
          // Set aside all the same: the next text takes the first key's place.
        }
        put(heap, out, size, setAsideKey);
        return kWebKeepDone;
      },
    };
  }
  const game = keeping(GAME, SET_ASIDE);
  // The statistics are kept by the page that keeps its game, under the same lock.
  const statistics = keeping(STATISTICS, STATISTICS_SET_ASIDE);
  const claimAnswer = (heap, at, length, out, size) =>
    (claim < 0 ? failed(heap, out, size, claim, '', cause) : claim);

  Object.assign(Module, {
    korvalo_web_keep_claim: claimAnswer,
    korvalo_web_keep_load: game.load,
    korvalo_web_keep_save: game.save,
    korvalo_web_keep_set_aside: game.setAside,
    korvalo_web_keep_statistics_claim: claimAnswer,
    korvalo_web_keep_statistics_load: statistics.load,
    korvalo_web_keep_statistics_save: statistics.save,
    korvalo_web_keep_statistics_set_aside: statistics.setAside,
    // The program has ended: another page may keep its game now.
    korvalo_web_keep_release: release,
    // Whether this page kept its game: loaded again, it finds it (the page's "Play on").
    korvalo_web_keep_kept: () => claim === kWebKeepClaimed,
  });

  // A page that is leaving lets go at once rather than when the browser has taken it down, so
  // that the page replacing it (a reload) finds the lock free. One the browser keeps to show again
  // (the back-forward cache) holds on to it.
  window.addEventListener('pagehide', (event) => {
    if (!event.persisted) release();
  });

  requestLock();
})();
