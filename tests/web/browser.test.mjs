// The browser version played in Chromium: the first screen pixel by pixel, moves by mouse and by
// touch, the level menu, PASS, quitting, the About box and a hidden page pausing the game, the
// keys the page keeps from the browser, lost pointer releases and resizes, a page that draws only
// what changes, offline play, slow and silent networks, one version of the site at a time, a host
// without the isolation headers, site data blocked, the game kept in the site's storage, and the
// page's messages word for word.
// Needs the site built in build-web/site (bash scripts/web.sh build).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { START, answeredBoard, click, clientPoint, consoleOf, count, firstDot, firstScreenShown,
  restingScreen, rows, screen, settledBoard, squareCentre, stateOf } from './game_page.mjs';
import { CHROMIUM_ARGS, SITE, boardNow, front, serve } from './web_support.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The texts the page shows, word for word.
const TEXT = {
  loading: 'Loading Korvalo...',
  ended: 'Korvalo has ended.',
  playOn: 'Play on',
  playAgain: 'Play again',
  noWasm: 'This browser cannot run Korvalo: it has no WebAssembly.',
  noSimd: 'This browser cannot run Korvalo: its WebAssembly has no SIMD instructions.',
  noThreads: 'This browser cannot run Korvalo: it does not let WebAssembly use threads.',
  notIsolated: 'Korvalo cannot start here: the page is not cross-origin isolated, and no service ' +
    'worker is available to make it so.',
  failed: 'Korvalo stopped because of an error.',
  // Beside the page's buttons.
  notKeeping: 'This page does not keep its game: another tab of Korvalo keeps its own, or the ' +
    'browser does not let the site store it. Closing the page loses this game.',
  // On the console.
  notKeptHere: 'korvalo: another copy of the game is running and keeps its game; this copy plays ' +
    'but does not keep its game',
};
const ADVICE = {
  noWasm: 'Open the page in an up-to-date browser.',
  noSimd: 'Korvalo runs in Chrome and Edge 91 or later, Firefox 89 or later and Safari 16.4 or ' +
    'later.',
  noThreads: 'Open the page in an up-to-date browser. Some browsers turn threads off in private ' +
    'windows or by policy.',
  notIsolated: 'Open the page over https or from localhost in a normal window, or serve it with ' +
    'the headers "Cross-Origin-Opener-Policy: same-origin" and ' +
    '"Cross-Origin-Embedder-Policy: require-corp".',
  failed: 'Reload the page to start it again.',
};

// Screen places, in the game's 240 x 320 pixels.
const NEW = [30, 290];
const PASS = [120, 290];
const EXIT = [215, 290];
const MENU_LEVEL_6 = [30, 90];
const STATUS_ROWS = [236, 256];  // the status line
const SCORE_ROWS = [263, 274];   // the score bar

let browser;
let server;
let plainServer;

before(async () => {
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
  server = await serve();
  plainServer = await serve(true);
});

after(async () => {
  await browser?.close();
  server?.stop();
  plainServer?.stop();
});

async function open(url, options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(url);
  return { context, page };
}

// Waits until the page shows the screen `want`, pixel for pixel; a screen at rest that differs
// fails.
async function screenShown(page, want, who) {
  await stateOf(page, 'running');
  const end = Date.now() + 10000;
  let differ;
  do {
    const now = await screen(page);
    differ = 0;
    for (let i = 0; i < now.length; ++i) differ += now[i] !== want[i] ? 1 : 0;
    if (differ === 0) return;
    await page.waitForTimeout(100);
  } while (Date.now() < end);
  assert.fail(`${who} shows another screen: ${differ} bytes differ`);
}

// Where the page keeps the game in progress, and a kept game it refused, in the site's storage.
const GAME_KEY = 'korvalo.game';
const SET_ASIDE_KEY = 'korvalo.game.bad';
const kept = (page, key) => page.evaluate((key) => localStorage.getItem(key), key);

// Waits until the kept game lists `moves` moves, and answers its record.
async function keptMoves(page, moves, timeout = 15000) {
  await page.waitForFunction(([key, moves]) => {
    const line = /^moves(.*)$/m.exec(localStorage.getItem(key) || '');
    return line !== null && line[1].split(' ').filter((m) => m !== '').length === moves;
  }, [GAME_KEY, moves], { timeout });
  return kept(page, GAME_KEY);
}

describe('the page', () => {
  test('shows the first screen pixel for pixel, crisp, centred with its buttons beside it and without scrollbars', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url, { viewport: { width: 800, height: 700 } });
    await firstScreenShown(page);
    assert.equal(await boardNow(page), START);  // four discs, four hints
    assert.equal(await page.title(), 'Korvalo');
    const layout = await page.evaluate(() => {
      const style = getComputedStyle(document.getElementById('screen'));
      const box = document.getElementById('screen').getBoundingClientRect();
      const side = document.getElementById('side').getBoundingClientRect();
      const page = document.documentElement;
      return { width: box.width, height: box.height, top: box.top,
        margins: [box.left, 800 - side.right], gap: side.left - box.right,
        rendering: style.imageRendering, scrolls: page.scrollWidth > page.clientWidth ||
          page.scrollHeight > page.clientHeight };
    });
    // 700 / 320 allows twice the size beside the buttons (12 pixels apart), the two centred in
    // 800 x 700.
    assert.equal(layout.margins[0], layout.margins[1]);
    assert.deepEqual(layout, { width: 480, height: 640, top: 30, margins: layout.margins, gap: 12,
      rendering: 'pixelated', scrolls: false });
    await context.close();
  });

  test('a move by mouse is answered by the computer', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    await click(page, squareCentre('d3'));
    const after = await answeredBoard(page);
    assert.equal(after.split('/')[2][3], 'X');  // d3 is black
    await context.close();
  });

  test('on a phone: fills the width, a tap is a move, a second finger is ignored', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url, {
      viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    await firstScreenShown(page);
    const box = await page.locator('#screen').boundingBox();
    assert.deepEqual([box.x, box.width, box.height], [0, 360, 480]);
    // A second finger on a legal square while the first rests on an empty one does nothing.
    const cdp = await context.newCDPSession(page);
    const [x1, y1] = await clientPoint(page, squareCentre('a1'));
    const [x2, y2] = await clientPoint(page, squareCentre('d3'));
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: x1, y: y1, id: 1 }]);
    await touch('touchStart', [{ x: x1, y: y1, id: 1 }, { x: x2, y: y2, id: 2 }]);
    await touch('touchEnd', [{ x: x1, y: y1, id: 1 }]);
    await touch('touchEnd', []);
    await page.waitForTimeout(600);
    assert.equal(await boardNow(page), START);
    // One finger on d3 is black's move, and the computer answers.
    await page.touchscreen.tap(x2, y2);
    await answeredBoard(page);
    await context.close();
  });

  test('NEW opens the menu, level 6 starts a new game, PASS lets the computer move', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    const level2 = await screen(page);
    await click(page, NEW);
    await click(page, MENU_LEVEL_6);
    // The same start, with "Level 6" on the status line instead of "Level 2".
    const end = Date.now() + 5000;
    let now;
    do {
      await page.waitForTimeout(100);
      now = await screen(page);
    } while (rows(now, STATUS_ROWS).equals(rows(level2, STATUS_ROWS)) && Date.now() < end);
    assert.ok(!rows(now, STATUS_ROWS).equals(rows(level2, STATUS_ROWS)), 'the status line changed');
    await settledBoard(page, (b) => b === START);
    assert.ok(rows(now, [STATUS_ROWS[1], 320]).equals(rows(level2, [STATUS_ROWS[1], 320])),
      'the menu is closed and NEW released');
    await click(page, PASS);
    const after = await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 5);
    assert.equal(count(after, 'O'), 4);
    await context.close();
  });

  for (const [way, act] of [
    ['X', (page) => click(page, EXIT)],
    ['Escape', (page) => page.keyboard.press('Escape')],
  ]) {
    test(`${way} ends the program and keeps the game; "Play on" and a later visit bring it back`, { timeout: 90000 }, async () => {
      const { context, page } = await open(server.url);
      const said = consoleOf(page);
      await firstScreenShown(page);
      await click(page, squareCentre('d3'));
      const record = await keptMoves(page, 2);
      const before = await restingScreen(page);
      await act(page);
      await stateOf(page, 'ended', 10000);
      assert.equal(await page.locator('#message-text').textContent(), TEXT.ended);
      assert.equal(await kept(page, GAME_KEY), record, 'the game is kept');
      // No frame is drawn after the end.
      const last = await screen(page);
      await page.waitForTimeout(700);
      assert.ok((await screen(page)).equals(last));
      const on = page.getByRole('button', { name: TEXT.playOn });
      assert.equal(await on.textContent(), TEXT.playOn);
      await on.click();
      await screenShown(page, before, 'the page after "Play on"');
      await page.close();
      const later = await context.newPage();
      const saidLater = consoleOf(later);
      await later.goto(server.url);
      await screenShown(later, before, 'a later visit');
      // It plays on from there, and keeps what it plays.
      await click(later, squareCentre(await firstDot(later)));
      await keptMoves(later, 4);
      assert.deepEqual([...said, ...saidLater].filter((line) => /korvalo:/.test(line)), []);
      await context.close();
    });
  }

  test('F1 shows the About box and the game stands still until it closes', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    const [x, y] = await clientPoint(page, squareCentre('d3'));
    // The move and F1 in one go, so that the box opens while the computer's reply is pending.
    await page.evaluate(([x, y]) => {
      const pointer = { clientX: x, clientY: y, pointerId: 1, pointerType: 'mouse', button: 0, bubbles: true };
      document.dispatchEvent(new PointerEvent('pointerdown', pointer));
      document.dispatchEvent(new PointerEvent('pointerup', pointer));
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'F1', code: 'F1', bubbles: true }));
    }, [x, y]);
    // Losing the focus holds the window's thread for a second before the box is drawn.
    await page.waitForTimeout(1600);
    const boxOpen = await screen(page);
    const caption = boxOpen.subarray((97 * 240 + 60) * 4, (97 * 240 + 60) * 4 + 3);
    assert.ok(caption[2] > caption[0] + 60, 'the About box with its blue caption is shown');
    if (process.env.KORVALO_ABOUT_SCREENSHOT) await page.screenshot({ path: process.env.KORVALO_ABOUT_SCREENSHOT });
    await page.waitForTimeout(1500);
    const still = await screen(page);
    assert.ok(rows(still, STATUS_ROWS).equals(rows(boxOpen, STATUS_ROWS)), 'no reply while the box is open');
    assert.ok(rows(still, SCORE_ROWS).equals(rows(boxOpen, SCORE_ROWS)));
    await page.keyboard.press('Enter');
    await answeredBoard(page);
    assert.ok(!rows(await screen(page), STATUS_ROWS).equals(rows(boxOpen, STATUS_ROWS)));
    await context.close();
  });

  test('a hidden page pauses the game and showing it again resumes it', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    const [x, y] = await clientPoint(page, squareCentre('d3'));
    const hidden = (value) => page.evaluate(([value, x, y]) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
      Object.defineProperty(document, 'visibilityState', { configurable: true,
        get: () => (value ? 'hidden' : 'visible') });
      if (x !== null) {
        const pointer = { clientX: x, clientY: y, pointerId: 1, pointerType: 'mouse', button: 0, bubbles: true };
        document.dispatchEvent(new PointerEvent('pointerdown', pointer));
        document.dispatchEvent(new PointerEvent('pointerup', pointer));
      }
      document.dispatchEvent(new Event('visibilitychange'));
    }, [value, x, y]);
    await hidden(true);
    await page.waitForTimeout(400);
    const paused = await screen(page);
    await page.waitForTimeout(1500);
    assert.ok((await screen(page)).equals(paused), 'no frame while the page is hidden');
    const pausedBoard = await boardNow(page);
    assert.notEqual(count(pausedBoard, 'X') + count(pausedBoard, 'O'), 6);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await answeredBoard(page);
    await context.close();
  });

  test('the keyboard plays, takes the turn back and plays it again', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    // The first arrow shows the cursor on the first square with a dot, d3; Enter plays there.
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    const answered = await answeredBoard(page);
    assert.equal(answered.split('/')[2][3], 'X');
    await page.keyboard.press('Control+z');
    await settledBoard(page, (b) => b === START);
    await page.keyboard.press('Control+y');
    assert.equal(await answeredBoard(page), answered);
    await context.close();
  });

  test("the game's keys do not scroll, go back or open the browser's help; the browser keeps its shortcuts", { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    // [name, key, code, modifiers, the page stops the browser's action]
    const cases = [
      ['F1', 'F1', 'F1', {}, true], ['Backspace', 'Backspace', 'Backspace', {}, true],
      ['Space', ' ', 'Space', {}, true], ['ArrowUp', 'ArrowUp', 'ArrowUp', {}, true],
      ['ArrowDown', 'ArrowDown', 'ArrowDown', {}, true], ['ArrowLeft', 'ArrowLeft', 'ArrowLeft', {}, true],
      ['ArrowRight', 'ArrowRight', 'ArrowRight', {}, true], ['Enter', 'Enter', 'Enter', {}, true],
      ['Escape', 'Escape', 'Escape', {}, true], ['P', 'p', 'KeyP', {}, true],
      ['N', 'n', 'KeyN', {}, true], ['Shift+N', 'N', 'KeyN', { shiftKey: true }, true],
      ['3', '3', 'Digit3', {}, true], ['Ctrl+Z', 'z', 'KeyZ', { ctrlKey: true }, true],
      ['Ctrl+Y', 'y', 'KeyY', { ctrlKey: true }, true],
      ['Ctrl+Shift+Z', 'Z', 'KeyZ', { ctrlKey: true, shiftKey: true }, true],
      ['Alt+Backspace', 'Backspace', 'Backspace', { altKey: true }, true],
      ['Tab', 'Tab', 'Tab', {}, false], ['F5', 'F5', 'F5', {}, false],
      ['Ctrl+P', 'p', 'KeyP', { ctrlKey: true }, false],
      ['Ctrl+Shift+N', 'N', 'KeyN', { ctrlKey: true, shiftKey: true }, false],
      ['Ctrl+R', 'r', 'KeyR', { ctrlKey: true }, false], ['Ctrl+W', 'w', 'KeyW', { ctrlKey: true }, false],
      ['Alt+P', 'p', 'KeyP', { altKey: true }, false], ['Meta+P', 'p', 'KeyP', { metaKey: true }, false],
      ['Meta+Z', 'z', 'KeyZ', { metaKey: true }, false],
    ];
    const prevented = await page.evaluate((cases) => Object.fromEntries(cases.flatMap(([name, key, code, mods]) =>
      ['keydown', 'keyup'].map((type) => {
        const event = new KeyboardEvent(type, { key, code, ...mods, bubbles: true, cancelable: true });
        window.dispatchEvent(event);
        return [`${name} ${type}`, event.defaultPrevented];
      }))), cases);
    assert.deepEqual(prevented, Object.fromEntries(cases.flatMap(([name, , , , want]) =>
      [[`${name} keydown`, want], [`${name} keyup`, want]])));
    await context.close();
  });

  test('a letter held with Ctrl, Alt or the system key does nothing in the game; with Shift it is the letter', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    // P is PASS: the computer would move at once.
    for (const modifier of ['Control', 'Alt', 'Meta']) {
      await page.evaluate((modifier) => {
        const mods = { ctrlKey: modifier === 'Control', altKey: modifier === 'Alt', metaKey: modifier === 'Meta' };
        for (const type of ['keydown', 'keyup']) {
          window.dispatchEvent(new KeyboardEvent(type, { key: 'p', code: 'KeyP', ...mods, bubbles: true, cancelable: true }));
        }
      }, modifier);
    }
    await page.waitForTimeout(1500);
    assert.equal(await boardNow(page), START);
    await page.keyboard.press('Shift+P');
    const after = await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 5);
    assert.equal(count(after, 'O'), 4);
    await context.close();
  });

  test('plays offline once it has been loaded', { timeout: 90000 }, async () => {
    const own = await serve();
    const { context, page } = await open(own.url);
    await firstScreenShown(page);
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active.state;
    });
    own.stop();
    await context.setOffline(true);
    await page.reload();
    await firstScreenShown(page);
    await click(page, squareCentre('d3'));
    await answeredBoard(page);
    await context.close();
  });

  test('without the isolation headers the service worker supplies them', { timeout: 90000 }, async () => {
    const { context, page } = await open(plainServer.url);
    await firstScreenShown(page);
    assert.equal(await page.evaluate(() => crossOriginIsolated), true);
    await context.close();
  });

  test('says that it is loading until the program is up', { timeout: 90000 }, async () => {
    const context = await browser.newContext();
    await context.route('**/korvalo.js', () => {});  // never answered
    const page = await context.newPage();
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'loading');
    assert.equal(await page.locator('#message-text').textContent(), TEXT.loading);
    await context.close();
  });

  for (const [name, options, script] of [
    ['failed', {}, null],
    ['notIsolated', {}, () => { delete Navigator.prototype.serviceWorker; }],
    ['noWasm', {}, () => { delete window.WebAssembly; }],
    ['noSimd', {}, () => { WebAssembly.validate = () => false; }],
    ['noThreads', {}, () => {
      const Plain = WebAssembly.Memory;
      WebAssembly.Memory = function (descriptor) {
        if (descriptor && descriptor.shared) throw new TypeError('no shared memory');
        return new Plain(descriptor);
      };
    }],
  ]) {
    test(`says why it cannot run: ${name}`, { timeout: 90000 }, async () => {
      const context = await browser.newContext(options);
      if (script) await context.addInitScript(script);
      // The program's WebAssembly cannot be had: the program stops before it starts.
      if (name === 'failed') await context.route('**/korvalo.wasm', (route) => route.abort());
      const page = await context.newPage();
      await page.goto(name === 'notIsolated' ? plainServer.url : server.url);
      await stateOf(page, 'error');
      assert.equal(await page.locator('#message-text').textContent(), TEXT[name]);
      assert.equal(await page.locator('#message-advice').textContent(), ADVICE[name]);
      await context.close();
    });
  }

  test('runs with site data blocked, keeping no game and saying so once', { timeout: 90000 }, async () => {
    const context = await browser.newContext();
    // As a browser with cookies and storage off: every storage access throws, and no service
    // worker may register.
    await context.addInitScript(() => {
      const denied = () => { throw new DOMException('Access is denied for this document.', 'SecurityError'); };
      for (const name of ['sessionStorage', 'localStorage']) {
        Object.defineProperty(window, name, { configurable: true, get: denied });
      }
      ServiceWorkerContainer.prototype.register = () => Promise.reject(new DOMException('denied', 'SecurityError'));
    });
    const page = await context.newPage();
    const said = consoleOf(page);
    await page.goto(server.url);
    await firstScreenShown(page);
    await click(page, squareCentre('d3'));
    await answeredBoard(page);
    const notKept = said.filter((line) => /korvalo: games/.test(line));
    assert.equal(notKept.length, 1, `one line: ${notKept}`);
    assert.match(notKept[0], /^korvalo: games are not kept: the site's storage is blocked \(SecurityError: /);
    await context.close();
  });

  test('a full storage shows the note while saves fail, says so once, and takes the note back once a save works again', { timeout: 90000 }, async () => {
    const context = await browser.newContext();
    // The site's storage fills up while window.korvaloStorageFull is set, as a full quota does.
    await context.addInitScript(() => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (window.korvaloStorageFull) {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        }
        return setItem.call(this, key, value);
      };
    });
    const page = await context.newPage();
    const said = consoleOf(page);
    await page.goto(server.url);
    await firstScreenShown(page);
    assert.equal(await page.locator('#note').isHidden(), true);

    await page.evaluate(() => { window.korvaloStorageFull = true; });
    await click(page, squareCentre('d3'));
    await answeredBoard(page);
    await page.locator('#note').waitFor({ state: 'visible', timeout: 10000 });
    assert.equal(await page.locator('#note').textContent(), TEXT.notKeeping);
    await page.keyboard.press('Shift+P');  // PASS: the computer moves, another save that fails
    await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 7);
    const failures = said.filter((line) => /korvalo: the game in progress cannot be kept/.test(line));
    assert.equal(failures.length, 1, `said once: ${failures}`);
    assert.match(failures[0], /cannot write .*QuotaExceededError/);

    await page.evaluate(() => { window.korvaloStorageFull = false; });
    await page.keyboard.press('Control+z');  // undo: a save that works
    await page.locator('#note').waitFor({ state: 'hidden', timeout: 10000 });
    await context.close();
  });
});

// Synthetic pointer events at a screen point, dispatched in the page.
async function pointer(page, type, point, pointerId = 1) {
  const [x, y] = point === null ? [0, 0] : await clientPoint(page, point);
  await page.evaluate(([type, x, y, pointerId]) => {
    document.dispatchEvent(new PointerEvent(type, { clientX: x, clientY: y, pointerId,
      pointerType: 'touch', isPrimary: true, bubbles: true, cancelable: true }));
  }, [type, x, y, pointerId]);
}

// Makes the page hidden or shown, as the browser does when its tab goes to the background.
function setHidden(page, value) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
      get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, value);
}

// Counts what the page draws on its canvas: window.korvaloDrawn.
function countDrawing() {
  window.korvaloDrawn = 0;
  const prototype = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage']) {
    const plain = prototype[name];
    prototype[name] = function (...args) {
      ++window.korvaloDrawn;
      return plain.apply(this, args);
    };
  }
}
const drawn = (page) => page.evaluate(() => window.korvaloDrawn);

describe('the kept game', () => {
  test('a game in progress comes back as it was after a reload and after the page was closed and opened again', { timeout: 120000 }, async () => {
    const { context, page } = await open(server.url);
    const said = consoleOf(page);
    await firstScreenShown(page);
    await click(page, squareCentre('d3'));
    const record = await keptMoves(page, 2);
    const before = await restingScreen(page);
    assert.notDeepEqual(await boardNow(page), START);
    // The first frame of the game brought back is the same picture, pixel for pixel.
    await page.reload();
    await screenShown(page, before, 'the reloaded page');
    await page.close();
    const again = await context.newPage();
    await again.goto(server.url);
    await screenShown(again, before, 'the page opened again');
    assert.equal(await kept(again, GAME_KEY), record);
    // It plays on from there.
    await click(again, squareCentre(await firstDot(again)));
    await keptMoves(again, 4);
    assert.deepEqual(said.filter((line) => /korvalo:/.test(line)), []);
    await context.close();
  });

  test('a second page plays without keeping its game and says so once; once the first has ended, a new page brings back and keeps the first one\'s game', { timeout: 120000 }, async () => {
    const { context, page: first } = await open(server.url);
    await firstScreenShown(first);
    await click(first, squareCentre('d3'));
    const record = await keptMoves(first, 2);
    const firstScreen = await restingScreen(first);
    const second = await context.newPage();
    const said = consoleOf(second);
    await second.goto(server.url);
    // The second page starts a game of its own, which it plays but does not keep.
    await firstScreenShown(second);
    await click(second, squareCentre('c4'));
    await answeredBoard(second);
    await restingScreen(second);
    assert.equal(await kept(second, GAME_KEY), record);
    assert.deepEqual(said.filter((line) => /korvalo:/.test(line)), [TEXT.notKeptHere]);
    // Said where the player looks too; the first page keeps its game and says nothing.
    assert.equal(await second.locator('#note').textContent(), TEXT.notKeeping);
    assert.equal(await second.locator('#note').isVisible(), true);
    assert.equal(await first.locator('#note').isHidden(), true);
    // Its program ends: loading it again would not bring its game back, and its button says so.
    await click(second, EXIT);
    await stateOf(second, 'ended', 10000);
    const again = second.getByRole('button', { name: TEXT.playAgain });
    assert.equal(await again.textContent(), TEXT.playAgain);
    // The first page's program ends (its page stays, saying so): the next page brings back its
    // game and keeps it.
    await click(first, EXIT);
    await stateOf(first, 'ended', 10000);
    const third = await context.newPage();
    const saidThird = consoleOf(third);
    await third.goto(server.url);
    await screenShown(third, firstScreen, 'the next page');
    await click(third, squareCentre(await firstDot(third)));
    await keptMoves(third, 4);
    assert.deepEqual(saidThird.filter((line) => /korvalo:/.test(line)), []);
    await context.close();
  });

  test('with the site\'s storage full the game plays, and says once that it cannot be kept', { timeout: 90000 }, async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    const page = await context.newPage();
    const said = consoleOf(page);
    await page.goto(server.url);
    await firstScreenShown(page);
    await page.keyboard.press('Shift+P');  // PASS: the computer moves, a change to keep
    await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 5);
    await click(page, squareCentre(await firstDot(page)));
    await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') >= 7);
    assert.deepEqual(said.filter((line) => /korvalo:/.test(line)), ['korvalo: the game in progress ' +
      'cannot be kept: cannot write korvalo.game (QuotaExceededError: The quota has been ' +
      'exceeded.)']);
    assert.equal(await kept(page, GAME_KEY), null);
    await context.close();
  });

  test('without Web Locks the game plays, keeps nothing and says so once', { timeout: 90000 }, async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => { delete Navigator.prototype.locks; });
    const page = await context.newPage();
    const said = consoleOf(page);
    await page.goto(server.url);
    await firstScreenShown(page);
    await click(page, squareCentre('d3'));
    await answeredBoard(page);
    assert.deepEqual(said.filter((line) => /korvalo:/.test(line)), ['korvalo: games are not kept: ' +
      'this browser cannot tell whether another page keeps its game (no Web Locks)']);
    assert.equal(await kept(page, GAME_KEY), null);
    await context.close();
  });

  test('a kept game that cannot be brought back is set aside whole, and the first screen shows', { timeout: 90000 }, async () => {
    // Longer than any record the game writes, as one of a later version might be.
    const broken = 'korvalo-game 2\nlevel 2\nmoves d3\nundone 0\nnote ' + 'x'.repeat(5000) + '\nend\n';
    const context = await browser.newContext({ storageState: { cookies: [], origins: [
      { origin: new URL(server.url).origin, localStorage: [{ name: GAME_KEY, value: broken }] }] } });
    const page = await context.newPage();
    const said = consoleOf(page);
    await page.goto(server.url);
    await firstScreenShown(page);
    await page.waitForFunction((key) => localStorage.getItem(key) !== null, SET_ASIDE_KEY);
    assert.equal(await kept(page, SET_ASIDE_KEY), broken);
    // The first screen's game takes the refused one's place, and is brought back without a word.
    await keptMoves(page, 0);
    const refused = said.filter((line) => /could not be brought back/.test(line));
    assert.equal(refused.length, 1);
    assert.match(refused[0], /^korvalo: the kept game could not be brought back \(.+\); it is set aside as korvalo\.game\.bad$/);
    await page.reload();
    await firstScreenShown(page);
    assert.equal(said.filter((line) => /could not be brought back/.test(line)).length, 1);
    assert.equal(await kept(page, SET_ASIDE_KEY), broken);
    await context.close();
  });

  test('a refused game that cannot be set aside stays where it was and nothing is kept over it', { timeout: 90000 }, async () => {
    const broken = 'korvalo-game 1\nlevel 2\nmoves d3 d3\nundone 0\nend\n';
    const context = await browser.newContext({ storageState: { cookies: [], origins: [
      { origin: new URL(server.url).origin, localStorage: [{ name: GAME_KEY, value: broken }] }] } });
    await context.addInitScript((key) => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (name, value) {
        if (name === key) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return setItem.call(this, name, value);
      };
    }, SET_ASIDE_KEY);
    const page = await context.newPage();
    const said = consoleOf(page);
    await page.goto(server.url);
    await firstScreenShown(page);
    await click(page, squareCentre('d3'));
    await answeredBoard(page);
    await restingScreen(page);
    // The reason is the record reader's own words.
    const lines = said.filter((line) => /korvalo:/.test(line));
    assert.equal(lines.length, 1, `one line: ${lines}`);
    assert.match(lines[0], new RegExp('^korvalo: the kept game could not be brought back \\(.+\\) nor ' +
      'set aside as korvalo\\.game\\.bad \\(QuotaExceededError: The quota has been exceeded\\.\\); ' +
      'it is left as it is, and games are not kept this run$'));
    assert.equal(await kept(page, GAME_KEY), broken);
    assert.equal(await kept(page, SET_ASIDE_KEY), null);
    await context.close();
  });
});

describe('the pointer, the focus and the screen', () => {
  for (const [loss, lose] of [
    ['the window loses the focus', (page) => page.evaluate(() => {
      window.dispatchEvent(new Event('blur'));
      window.dispatchEvent(new Event('focus'));
    })],
    ['the page is hidden', async (page) => {
      await setHidden(page, true);
      await setHidden(page, false);
    }],
    ['the browser cancels the touch', (page) => pointer(page, 'pointercancel', null)],
  ]) {
    test(`a finger whose release is lost when ${loss} is lifted, and the next touch plays`, { timeout: 90000 }, async () => {
      const { context, page } = await open(server.url);
      await firstScreenShown(page);
      await pointer(page, 'pointerdown', squareCentre('a1'));
      await lose(page);
      await pointer(page, 'pointerdown', squareCentre('d3'), 2);
      await pointer(page, 'pointerup', squareCentre('d3'), 2);
      const after = await answeredBoard(page);
      assert.equal(after.split('/')[2][3], 'X');
      await context.close();
    });
  }

  test('a tap made while the game is held and the window is resized before it is handled lands where it was made', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url, { viewport: { width: 800, height: 700 } });
    await firstScreenShown(page);
    // Losing the focus holds the window's thread for a second: the tap waits meanwhile, and the
    // page goes from twice the size to the plain size before it is handled.
    await page.evaluate(() => {
      window.dispatchEvent(new Event('blur'));
      window.dispatchEvent(new Event('focus'));
    });
    await pointer(page, 'pointerdown', squareCentre('d3'));
    await pointer(page, 'pointerup', squareCentre('d3'));
    await page.setViewportSize({ width: 400, height: 400 });
    const after = await answeredBoard(page);
    assert.equal(after.split('/')[2][3], 'X');
    await context.close();
  });

  test('a page opened without the focus starts with the game held, and plays once it has the focus', { timeout: 90000 }, async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => { document.hasFocus = () => false; });
    const page = await context.newPage();
    await page.goto(server.url);
    await stateOf(page, 'running');
    await page.waitForTimeout(300);
    const held = await screen(page);
    await pointer(page, 'pointerdown', squareCentre('d3'));
    await pointer(page, 'pointerup', squareCentre('d3'));
    await page.waitForTimeout(1500);
    assert.ok((await screen(page)).equals(held), 'nothing moves while the game is held');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    const after = await answeredBoard(page);
    assert.equal(after.split('/')[2][3], 'X');
    await context.close();
  });

  test('a page opened in the background draws nothing and holds the game until it is shown', { timeout: 90000 }, async () => {
    const context = await browser.newContext();
    await context.addInitScript(countDrawing);
    await context.addInitScript(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    });
    const page = await context.newPage();
    await page.goto(server.url);
    await stateOf(page, 'running');
    await pointer(page, 'pointerdown', squareCentre('d3'));
    await pointer(page, 'pointerup', squareCentre('d3'));
    await page.waitForTimeout(1500);
    assert.equal(await drawn(page), 0, 'a hidden page draws nothing');
    // Shown, the page draws the last frame at once; the game was held, so the move is not there.
    await setHidden(page, false);
    assert.ok(await drawn(page) > 0, 'the last frame is drawn when the page is shown');
    const shown = await boardNow(page);
    assert.ok(count(shown, 'X') + count(shown, 'O') <= 4, `no move yet: ${shown}`);
    await answeredBoard(page);
    await context.close();
  });
});

describe('the frames', () => {
  test('the canvas is drawn while discs turn over and not at all while the game rests', { timeout: 90000 }, async () => {
    const context = await browser.newContext();
    await context.addInitScript(countDrawing);
    const page = await context.newPage();
    await page.goto(server.url);
    await firstScreenShown(page);
    const before = await drawn(page);
    await click(page, squareCentre('d3'));
    await answeredBoard(page);
    assert.ok(await drawn(page) > before + 2, 'the turning discs are drawn');
    // Settled: the hint dots and the last move's marks are in place.
    await page.waitForTimeout(1000);
    const resting = await drawn(page);
    await page.waitForTimeout(1000);
    assert.equal(await drawn(page), resting, 'nothing is drawn at rest');
    await context.close();
  });
});

// A copy of the built site in a scratch folder.
function siteCopy() {
  const folder = mkdtempSync(join(tmpdir(), 'korvalo-site-'));
  cpSync(SITE, folder, { recursive: true });
  return folder;
}

// Another build of the program: the same WebAssembly with a custom section added.
function otherProgram(folder) {
  const name = Buffer.from('korvalo-test');
  const payload = Buffer.from('another build');
  const content = Buffer.concat([Buffer.from([name.length]), name, payload]);
  appendFileSync(join(folder, 'korvalo.wasm'), Buffer.concat([Buffer.from([0, content.length]), content]));
}

// The site's page and service worker written again for another version, as the build writes them.
function rebuildSite(folder, version) {
  const program = ['korvalo.js', 'korvalo.worker.js', 'korvalo.wasm'];
  const list = (dir) => readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    (entry.isDirectory() ? list(join(dir, entry.name)) : [relative(folder, join(dir, entry.name))]));
  const files = list(folder).filter((f) => ![...program, 'index.html', 'keep.js', 'sw.js'].includes(f));
  execFileSync(process.execPath, [join(ROOT, 'tools', 'web', 'build_site.mjs'), '--root', ROOT,
    '--site', folder, '--version', version,
    '--translations', join(SITE, '..', 'page_translations.js'), '--program', ...program, '--files',
    ...files]);
}

async function activeCaches(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return (await caches.keys()).sort();
  });
}

describe('the network and the versions', () => {
  test('on a slow first visit without the isolation headers it says it is loading until the service worker is in, then plays', { timeout: 120000 }, async () => {
    const gate = await front(plainServer);
    gate.delays['/korvalo.wasm'] = 11000;  // longer than the page ever waited for the worker
    const { context, page } = await open(gate.url);
    await page.waitForTimeout(10500);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'loading');
    assert.equal(await page.locator('#message-text').textContent(), TEXT.loading);
    await firstScreenShown(page);
    assert.equal(await page.evaluate(() => crossOriginIsolated), true);
    await context.close();
    gate.stop();
  });

  test('with a network that takes requests and never answers, the kept site plays after a short wait', { timeout: 90000 }, async () => {
    const gate = await front(server);
    const { context, page } = await open(gate.url);
    await firstScreenShown(page);
    await activeCaches(page);
    gate.silent = true;
    await page.reload({ timeout: 20000 });
    await firstScreenShown(page);
    await click(page, squareCentre('d3'));
    await answeredBoard(page);
    await context.close();
    gate.stop();
  });

  test('a page never runs a program of another version', { timeout: 90000 }, async () => {
    const folder = siteCopy();
    otherProgram(folder);
    const other = await serve(false, folder);
    const { context, page } = await open(other.url);
    await stateOf(page, 'error');
    assert.equal(await page.locator('#message-text').textContent(), TEXT.failed);
    await context.close();
    other.stop();
    rmSync(folder, { recursive: true });
  });

  test('the service worker keeps one version: a new one takes its place and the old one is deleted', { timeout: 120000 }, async () => {
    const folder = siteCopy();
    otherProgram(folder);
    rebuildSite(folder, '99.1');
    const newer = await serve(false, folder);
    const gate = await front(server);
    const { context, page } = await open(gate.url);
    await firstScreenShown(page);
    const first = await activeCaches(page);
    assert.equal(first.length, 1);
    assert.match(first[0], /^korvalo-1\.\d+(\.\d+)?-[0-9a-f]+$/, 'the cache is named after the version');
    gate.upstream = newer;
    await page.reload();
    await firstScreenShown(page);
    const end = Date.now() + 20000;
    let now;
    do {
      await page.waitForTimeout(200);
      now = await activeCaches(page);
    } while ((now.length !== 1 || now[0] === first[0]) && Date.now() < end);
    assert.equal(now.length, 1, `one cache only: ${now}`);
    assert.match(now[0], /^korvalo-99\.1-[0-9a-f]+$/);
    await context.close();
    gate.stop();
    newer.stop();
    rmSync(folder, { recursive: true });
  });
});
