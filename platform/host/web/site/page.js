// The page's side of the browser host: it checks that the browser can run the game, starts the
// program (whose window's thread and render thread run in workers), puts its frames on the
// canvas, and forwards the pointer, the keys and the page's focus to it. The state of the page is
// document.body.dataset.state: loading, running, ended or error.
'use strict';

(function () {
  // The numbers the host's korvalo_web_event takes (platform/host/web/web_host.h).
  const EVENT = {
    stylusDown: 1, stylusUp: 2, stylusMove: 3, keyDown: 4, keyUp: 5,
    focusLost: 6, focusGained: 7, resized: 8,
  };
  const MODS = { ctrl: 1, shift: 2, alt: 4 };

  // The desktop's keys, with the same virtual-key codes: letters, digits, F1 to F12 and these.
  const NAMED_KEYS = {
    Escape: 0x1B, Enter: 0x0D, NumpadEnter: 0x0D, ArrowLeft: 0x25, ArrowUp: 0x26,
    ArrowRight: 0x27, ArrowDown: 0x28, Backspace: 0x08, Delete: 0x2E, Insert: 0x2D, Tab: 0x09,
    Space: 0x20,
  };
  // Keys the game uses whose default would scroll, go back or open the browser's help.
  const OWN_KEYS = new Set([0x70, 0x08, 0x20, 0x25, 0x26, 0x27, 0x28]);

  const MESSAGES = {
    noWasm: ['This browser cannot run Korvalo: it has no WebAssembly.',
      'Open the page in an up-to-date browser.'],
    noThreads: ['This browser cannot run Korvalo: it does not let WebAssembly use threads.',
      'Open the page in an up-to-date browser. Some browsers turn threads off in private ' +
      'windows or by policy.'],
    notIsolated: ['Korvalo cannot start here: the page is not cross-origin isolated, and no ' +
      'service worker is available to make it so.',
      'Open the page over https or from localhost in a normal window, or serve it with the ' +
      'headers "Cross-Origin-Opener-Policy: same-origin" and ' +
      '"Cross-Origin-Embedder-Policy: require-corp".'],
    failed: ['Korvalo stopped because of an error.', 'Reload the page to start it again.'],
    ended: ['Korvalo has ended.', ''],
  };

  const body = document.body;
  const canvas = document.getElementById('screen');
  const messageBox = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const messageAdvice = document.getElementById('message-advice');
  const playAgain = document.getElementById('play-again');

  function show(state, message) {
    body.dataset.state = state;
    messageBox.hidden = message === null;
    if (message !== null) {
      messageText.textContent = message[0];
      messageAdvice.textContent = message[1];
      messageAdvice.hidden = message[1] === '';
    }
    playAgain.hidden = state !== 'ended';
  }

  function fail(message, detail) {
    if (body.dataset.state === 'ended') return;
    if (detail) console.error('korvalo:', detail);
    stopListening();
    show('error', message);
  }

  playAgain.addEventListener('click', () => location.reload());

  // ---- The screen: the largest whole scale, in device pixels, that fits the page. A phone held
  // upright gets the full width instead, which is rarely a whole multiple of 240 device pixels;
  // the pixels stay unsmoothed and at three or more device pixels each the unevenness is not seen.

  let screenWidth = 240;
  let screenHeight = 320;
  let scale = 1;  // whole device pixels per screen pixel, as the program maps the pointer

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth * ratio;
    const height = document.documentElement.clientHeight * ratio;
    const fits = Math.min(width / screenWidth, height / screenHeight);
    scale = Math.max(1, Math.floor(fits));
    const phone = height > width && (navigator.maxTouchPoints > 0 ||
      window.matchMedia('(pointer: coarse)').matches);
    const shown = phone && fits > 1 ? fits : scale;
    canvas.style.width = (screenWidth * shown / ratio) + 'px';
    canvas.style.height = (screenHeight * shown / ratio) + 'px';
    send(EVENT.resized, screenWidth * scale, screenHeight * scale);
  }

  // A point of the page in the canvas's device pixels (at the whole scale); beside the canvas it
  // falls outside the screen.
  function devicePoint(event) {
    const box = canvas.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return [-1, -1];
    return [Math.floor((event.clientX - box.left) * screenWidth * scale / box.width),
      Math.floor((event.clientY - box.top) * screenHeight * scale / box.height)];
  }

  // ---- Events to the program.

  let program = null;  // the module once its runtime is up
  let listening = false;

  function send(kind, x, y, key, mods) {
    if (program !== null && listening) {
      program._korvalo_web_event(kind, x | 0, y | 0, key | 0, mods | 0);
    }
  }

  // One finger is the stylus: a second touch while one is down is ignored.
  let activePointer = null;

  function onPointerDown(event) {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    event.preventDefault();
    canvas.focus({ preventScroll: true });
    if (activePointer !== null) return;
    activePointer = event.pointerId;
    const [x, y] = devicePoint(event);
    send(EVENT.stylusDown, x, y);
  }

  function onPointerMove(event) {
    if (event.pointerId !== activePointer) return;
    const [x, y] = devicePoint(event);
    send(EVENT.stylusMove, x, y);
  }

  function onPointerUp(event) {
    if (event.pointerId !== activePointer) return;
    activePointer = null;
    // A touch the browser took away is lifted off the screen: it releases without acting.
    const [x, y] = event.type === 'pointercancel' ? [-1, -1] : devicePoint(event);
    send(EVENT.stylusUp, x, y);
  }

  function virtualKey(event) {
    if (event.key && event.key.length === 1) {
      const upper = event.key.toUpperCase();
      if (upper >= 'A' && upper <= 'Z') return upper.charCodeAt(0);
    }
    const code = event.code || '';
    // A letter on a layout whose key gives no Latin letter, and the digits whatever Shift does.
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    const f = /^F([1-9]|1[0-2])$/.exec(event.key || '');
    if (f) return 0x70 + Number(f[1]) - 1;
    return NAMED_KEYS[code] || NAMED_KEYS[event.key] || 0;
  }

  function onKey(event) {
    const key = virtualKey(event);
    if (key === 0) return;
    if (OWN_KEYS.has(key)) event.preventDefault();
    const mods = (event.ctrlKey ? MODS.ctrl : 0) | (event.shiftKey ? MODS.shift : 0) |
      (event.altKey ? MODS.alt : 0);
    send(event.type === 'keydown' ? EVENT.keyDown : EVENT.keyUp, 0, 0, key, mods);
  }

  // The page hidden or the window without the focus is the game's window losing the focus.
  let focused = true;
  let blurred = false;

  function updateFocus() {
    const now = !document.hidden && !blurred;
    if (now === focused) return;
    focused = now;
    send(now ? EVENT.focusGained : EVENT.focusLost, 0, 0);
  }
  function onBlur() { blurred = true; updateFocus(); }
  function onFocus() { blurred = false; updateFocus(); }
  function onContextMenu(event) { event.preventDefault(); }

  const listeners = [
    [document, 'pointerdown', onPointerDown], [document, 'pointermove', onPointerMove],
    [document, 'pointerup', onPointerUp], [document, 'pointercancel', onPointerUp],
    [window, 'keydown', onKey], [window, 'keyup', onKey],
    [document, 'visibilitychange', updateFocus], [window, 'blur', onBlur],
    [window, 'focus', onFocus], [document, 'contextmenu', onContextMenu],
    [window, 'resize', layout],
  ];

  function startListening() {
    if (listening) return;
    listening = true;
    for (const [target, type, handler] of listeners) target.addEventListener(type, handler);
    focused = true;
    blurred = false;
    updateFocus();
  }

  function stopListening() {
    if (!listening) return;
    listening = false;
    for (const [target, type, handler] of listeners) target.removeEventListener(type, handler);
  }

  // ---- The program's calls to the page (the host's EM_ASM blocks).

  let context = null;
  let image = null;
  let ended = false;

  const Module = {
    // The window's thread opens the screen: size the canvas and start listening.
    korvaloOpen(title, width, height) {
      if (!canvas || !canvas.getContext) return 0;
      document.title = title || document.title;
      screenWidth = width;
      screenHeight = height;
      canvas.width = width;
      canvas.height = height;
      context = canvas.getContext('2d', { alpha: false });
      image = context.createImageData(width, height);
      program = Module;
      startListening();
      layout();
      return 1;
    },
    // A new frame waits: copy the newest one. Frames that came meanwhile were replaced.
    korvaloDraw(heap) {
      const pixels = Module._korvalo_web_frame_begin();
      try {
        if (pixels === 0 || ended || image === null) return;
        image.data.set(heap.subarray(pixels, pixels + image.data.length));
        context.putImageData(image, 0, 0);
      } finally {
        Module._korvalo_web_frame_end();
      }
      if (body.dataset.state === 'loading') show('running', null);
    },
    // The program has closed its window: nothing more is drawn.
    korvaloClosed() {
      ended = true;
      stopListening();
      show('ended', MESSAGES.ended);
    },
    onAbort(what) { fail(MESSAGES.failed, what); },
    print(text) { console.log(text); },
    printErr(text) { console.error(text); },
  };
  window.Module = Module;

  // ---- Starting: the checks, the service worker, the program.

  function sharedMemoryWorks() {
    try {
      const memory = new WebAssembly.Memory({ initial: 1, maximum: 1, shared: true });
      return memory.buffer instanceof SharedArrayBuffer;
    } catch (e) {
      return false;
    }
  }

  function loadProgram() {
    // A part of the program that cannot be fetched or compiled ends in an error that nobody
    // handles; before the first frame that means the program cannot start.
    const failedToLoad = (event) => {
      if (body.dataset.state === 'loading') fail(MESSAGES.failed, event.reason || event.message);
    };
    window.addEventListener('unhandledrejection', failedToLoad);
    window.addEventListener('error', failedToLoad);
    const script = document.createElement('script');
    script.src = 'korvalo.js';
    script.onerror = () => fail(MESSAGES.failed, 'korvalo.js did not load');
    document.body.appendChild(script);
  }

  // The service worker keeps the site for offline play and, where the server sends no
  // isolation headers, adds them; a page it did not serve yet is reloaded once so that it does.
  async function start() {
    if (typeof WebAssembly !== 'object') return fail(MESSAGES.noWasm);
    const workerAvailable = 'serviceWorker' in navigator && window.isSecureContext;
    let registration = null;
    if (workerAvailable) {
      registration = navigator.serviceWorker.register('sw.js').catch((error) => {
        console.warn('korvalo: no service worker:', error);
        return null;
      });
    }
    if (!window.crossOriginIsolated) {
      if (!workerAvailable || (await registration) === null) return fail(MESSAGES.notIsolated);
      // A worker that never takes over (blocked by the browser's settings) counts as none.
      const ready = await Promise.race([navigator.serviceWorker.ready,
        new Promise((resolve) => setTimeout(resolve, 10000, null))]);
      if (ready === null) return fail(MESSAGES.notIsolated);
      if (sessionStorage.getItem('korvalo-reloaded') === null) {
        sessionStorage.setItem('korvalo-reloaded', '1');
        location.reload();
        return;
      }
      return fail(MESSAGES.notIsolated);
    }
    sessionStorage.removeItem('korvalo-reloaded');
    if (!sharedMemoryWorks()) return fail(MESSAGES.noThreads);
    loadProgram();
  }

  start().catch((error) => fail(MESSAGES.failed, error));
})();
