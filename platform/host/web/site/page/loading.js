// The page's side of the browser host: it checks that the browser can run the game, starts the
// program (whose window's thread and render thread run in workers), puts its frames on the
// canvas, and forwards the pointer, the keys and the page's focus to it. The state of the page is
// document.body.dataset.state: loading, running, ended or error.
(function () {
  'use strict';

  /* @generated@ */

  const MESSAGES = {
    noWasm: ['This browser cannot run Korvalo: it has no WebAssembly.',
      'Open the page in an up-to-date browser.'],
    noSimd: ['This browser cannot run Korvalo: its WebAssembly has no SIMD instructions.',
      'Korvalo runs in Chrome and Edge 91 or later, Firefox 89 or later and Safari 16.4 or later.'],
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

  // The start-up's steps, on the page's performance timeline (bench/web_figures.mjs reads them).
  const mark = (step) => performance.mark(`korvalo: ${step}`);

  // ---- The site's storage. With site data blocked (cookies and storage off) every access throws;
  // the page then does without what it would have kept.

  function recall(storage, key) {
    try {
      return window[storage].getItem(key);
    } catch (e) {
      return null;
    }
  }

  // False when nothing can be kept.
  function keep(storage, key, value) {
    try {
      if (value === null) window[storage].removeItem(key);
      else window[storage].setItem(key, value);
      return true;
    } catch (e) {
      return false;
    }
  }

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
    send(kWebResized, screenWidth * scale, screenHeight * scale);
  }

  // The device pixel ratio changes without a resize when the window moves to another display.
  let ratioQuery = null;
  function watchRatio() {
    if (ratioQuery !== null) ratioQuery.removeEventListener('change', onRatioChange);
    ratioQuery = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    ratioQuery.addEventListener('change', onRatioChange);
  }
  function onRatioChange() {
    watchRatio();
    layout();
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
    // The release comes to the page even where the pointer leaves the window.
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch (e) {
      // a pointer that is already gone: its release follows at once
    }
    const [x, y] = devicePoint(event);
    send(kWebStylusDown, x, y);
  }

  function onPointerMove(event) {
    if (event.pointerId !== activePointer) return;
    const [x, y] = devicePoint(event);
    send(kWebStylusMove, x, y);
  }

  function onPointerUp(event) {
    if (event.pointerId !== activePointer) return;
    if (event.type === 'pointercancel') return releasePointer();
    activePointer = null;
    const [x, y] = devicePoint(event);
    send(kWebStylusUp, x, y);
  }

  // A release the page will never see (the browser took the touch, the window lost the focus or
  // the page was hidden with the pointer down) is a stylus lifted beside the screen: it presses
  // nothing, and the next touch is the stylus again.
  function releasePointer() {
    if (activePointer === null) return;
    activePointer = null;
    send(kWebStylusUp, -1, -1);
  }

  const NAMED_KEYS = {
    Escape: VK_ESCAPE, Enter: VK_RETURN, NumpadEnter: VK_RETURN, ArrowLeft: VK_LEFT,
    ArrowUp: VK_UP, ArrowRight: VK_RIGHT, ArrowDown: VK_DOWN, Backspace: VK_BACK,
    Delete: VK_DELETE, Insert: VK_INSERT, Tab: VK_TAB, Space: VK_SPACE,
  };

  // The desktop's keys, with the same virtual-key codes: letters, digits, F1 to F12 and the named
  // ones; 0 for any other.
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
    if (f) return VK_F1 + Number(f[1]) - 1;
    return NAMED_KEYS[code] || NAMED_KEYS[event.key] || 0;
  }

  // The keys the game acts on, whose browser meaning (scrolling, going back, the help page) the
  // page stops: the plain keys, with or without Shift (the cursor, playing, NEW, PASS, the
  // levels, undo, the close key, the About box), and the accelerators the game answers (undo
  // and redo). Any other key, and any key held with Ctrl, Alt or the system key that is not
  // listed, keeps its meaning in the browser (printing, reloading, closing the tab...).
  const vkOf = (k) => (typeof k === 'string' ? k.charCodeAt(0) : k);
  const PLAIN_KEYS = new Set([VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN, VK_SPACE, VK_BACK,
    VK_ESCAPE, VK_F1, 'N', 'P', '1', '2', '3', '4', '5', '6'].map(vkOf));
  const ACCELERATORS = new Set([[HostEvent.Ctrl, 'Z'], [HostEvent.Ctrl, 'Y'],
    [HostEvent.Ctrl | HostEvent.Shift, 'Z'], [HostEvent.Alt, VK_BACK]]
    .map(([mods, k]) => mods * 256 + vkOf(k)));

  function isGameKey(vk, mods) {
    return (mods & ~HostEvent.Shift) === 0 ? PLAIN_KEYS.has(vk) : ACCELERATORS.has(mods * 256 + vk);
  }

  function onKey(event) {
    const vk = virtualKey(event);
    if (vk === 0) return;
    const mods = (event.ctrlKey ? HostEvent.Ctrl : 0) | (event.shiftKey ? HostEvent.Shift : 0) |
      (event.altKey ? HostEvent.Alt : 0) | (event.metaKey ? HostEvent.System : 0);
    if (isGameKey(vk, mods)) event.preventDefault();
    send(event.type === 'keydown' ? kWebKeyDown : kWebKeyUp, 0, 0, vk, mods);
  }

  // The page hidden or the window without the focus is the game's window losing the focus. The
  // program starts focused; a page opened in the background or without the focus tells it at
  // once.
  let focused = true;
  let blurred = false;

  function updateFocus() {
    if (document.hidden || blurred) releasePointer();
    const now = !document.hidden && !blurred;
    if (now === focused) return;
    focused = now;
    send(now ? kWebFocusGained : kWebFocusLost, 0, 0);
  }
  function onBlur() { blurred = true; updateFocus(); }
  function onFocus() { blurred = false; updateFocus(); }
  function onVisibility() {
    updateFocus();
    showFrame();
  }
  function onContextMenu(event) { event.preventDefault(); }

  const listeners = [
    [document, 'pointerdown', onPointerDown], [document, 'pointermove', onPointerMove],
    [document, 'pointerup', onPointerUp], [document, 'pointercancel', onPointerUp],
    [window, 'keydown', onKey], [window, 'keyup', onKey],
    [document, 'visibilitychange', onVisibility], [window, 'blur', onBlur],
    [window, 'focus', onFocus], [document, 'contextmenu', onContextMenu],
    [window, 'resize', layout], [canvas, 'contextrestored', showFrame],
  ];

  function startListening() {
    if (listening) return;
    listening = true;
    for (const [target, type, handler] of listeners) target.addEventListener(type, handler);
    watchRatio();
    focused = true;
    blurred = !document.hasFocus();
    updateFocus();
  }

  function stopListening() {
    if (!listening) return;
    listening = false;
    for (const [target, type, handler] of listeners) target.removeEventListener(type, handler);
    if (ratioQuery !== null) ratioQuery.removeEventListener('change', onRatioChange);
  }

  // ---- The frames. The page draws only when the program sends a frame, and keeps the last one
  // to draw it again where the browser dropped the canvas's picture (a page shown again after it
  // was hidden); a hidden page draws nothing.

  let context = null;
  let image = null;  // the last frame
  let ended = false;

  function showFrame() {
    if (context !== null && !ended && !document.hidden) context.putImageData(image, 0, 0);
  }

  // ---- The program's calls to the page (the host's EM_ASM blocks), and its start-up settings.

  const Module = {
    // The window's thread opens the screen: size the canvas and start listening.
    korvalo_web_open(title, width, height) {
      mark('screen opened');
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
    korvalo_web_draw(heap) {
      const pixels = Module._korvalo_web_frame_begin();
      try {
        if (pixels === 0 || ended || image === null) return;
        image.data.set(heap.subarray(pixels, pixels + image.data.length));
      } finally {
        Module._korvalo_web_frame_end();
      }
      showFrame();
      if (body.dataset.state === 'loading') {
        mark('first frame');
        show('running', null);
        keepForOffline();
      }
    },
    // The program has closed its window: nothing more is drawn.
    korvalo_web_closed() {
      ended = true;
      stopListening();
      show('ended', MESSAGES.ended);
    },
    onRuntimeInitialized() { mark('workers ready'); },
    onAbort(what) { fail(MESSAGES.failed, what); },
    print(text) { console.log(text); },
    printErr(text) { console.error(text); },
  };
  window.Module = Module;

  // ---- Starting: the checks, the service worker, the program.

  // A module of one function that uses a SIMD instruction: (func (result v128) (i32x4.splat
  // (i32.const 0))).
  const SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1,
    0, 10, 8, 1, 6, 0, 65, 0, 253, 17, 11]);

  function simdWorks() {
    try {
      return WebAssembly.validate(SIMD_PROBE);
    } catch (e) {
      return false;
    }
  }

  function sharedMemoryWorks() {
    try {
      const memory = new WebAssembly.Memory({ initial: 1, maximum: 1, shared: true });
      return memory.buffer instanceof SharedArrayBuffer;
    } catch (e) {
      return false;
    }
  }

  const serviceWorkers = () => ('serviceWorker' in navigator && window.isSecureContext ?
    navigator.serviceWorker : null);

  // The site's service worker keeps the site for offline play; on a page that is isolated already
  // it is registered once the game shows, so that its first download does not slow the start.
  function keepForOffline() {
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
  const RELOADED = 'korvalo-reloaded';
  async function isolate() {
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

  // One of the program's files, exactly as this page was built to run it: the browser checks it
  // against its hash, so that the page never runs a program of another version (a copy the
  // browser's cache kept, or a site updated while the page loads). A copy that fails is fetched
  // once more past the browser's cache.
  function programFile(name) {
    const get = (cache) => fetch(name, { integrity: PROGRAM_FILES[name], cache }).then((answer) => {
      if (!answer.ok) throw new Error(`${name}: ${answer.status} ${answer.statusText}`);
      return answer;
    });
    return get('default').catch(() => get('reload'));
  }

  // The program starts as soon as its parts allow: the page's head asked for its files already,
  // its WebAssembly is compiled while the rest loads (while it downloads, where the server names
  // its type), and its workers get the program's JavaScript from the page, which fetched it once.
  async function loadProgram() {
    // A part of the program that cannot be fetched or compiled ends in an error that nobody
    // handles; before the first frame that means the program cannot start.
    const failedToLoad = (event) => {
      if (body.dataset.state === 'loading') fail(MESSAGES.failed, event.reason || event.message);
    };
    window.addEventListener('unhandledrejection', failedToLoad);
    window.addEventListener('error', failedToLoad);

    const compiled = programFile('korvalo.wasm').then((answer) =>
      (/^application\/wasm\b/.test(answer.headers.get('Content-Type') || '') ?
        WebAssembly.compileStreaming(answer) :
        answer.arrayBuffer().then((bytes) => WebAssembly.compile(bytes))));
    compiled.then(() => mark('WebAssembly compiled'), (error) => fail(MESSAGES.failed, error));
    Module.instantiateWasm = (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)))
        .catch((error) => fail(MESSAGES.failed, error));
      return {};
    };
    const text = (name) => programFile(name).then((answer) => answer.text());
    const [main, worker] = await Promise.all([text('korvalo.js'), text('korvalo.worker.js')]);
    mark('JavaScript fetched');
    const workerUrl = URL.createObjectURL(new Blob([worker], { type: 'text/javascript' }));
    Module.locateFile = (path) => (path === 'korvalo.worker.js' ? workerUrl : path);
    Module.mainScriptUrlOrBlob = new Blob([main], { type: 'text/javascript' });
    // Run from the page's copy, at once: the program makes its pool of workers while it runs.
    const element = document.createElement('script');
    element.text = main;
    document.body.appendChild(element);
    mark('JavaScript run');
  }

  async function start() {
    mark('page script');
    if (typeof WebAssembly !== 'object') return fail(MESSAGES.noWasm);
    if (!simdWorks()) return fail(MESSAGES.noSimd);
    if (!window.crossOriginIsolated) return isolate();
    keep('sessionStorage', RELOADED, null);
    if (!sharedMemoryWorks()) return fail(MESSAGES.noThreads);
    await loadProgram();
  }

  start().catch((error) => fail(MESSAGES.failed, error));
})();
