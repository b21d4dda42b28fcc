// The browser version played in Chromium: the first screen pixel by pixel, moves by mouse and by
// touch, the level menu, PASS, quitting, the About box and a hidden page pausing the game,
// offline play, a host without the isolation headers, and the page's messages word for word.
// Needs the site built in build-web/site (bash scripts/web.sh build).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, serve } from './web_support.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const FIRST_FRAME = readFileSync(join(ROOT, 'docs', 'first-frame.png')).toString('base64');

// The texts the page shows, word for word.
const TEXT = {
  loading: 'Loading Korvalo...',
  ended: 'Korvalo has ended.',
  playAgain: 'Play again',
  noWasm: 'This browser cannot run Korvalo: it has no WebAssembly.',
  noThreads: 'This browser cannot run Korvalo: it does not let WebAssembly use threads.',
  notIsolated: 'Korvalo cannot start here: the page is not cross-origin isolated, and no service ' +
    'worker is available to make it so.',
  failed: 'Korvalo stopped because of an error.',
};
const ADVICE = {
  noWasm: 'Open the page in an up-to-date browser.',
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
const squareCentre = (name) => [22 + 28 * (name.charCodeAt(0) - 97), 22 + 28 * (Number(name[1]) - 1)];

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

async function stateOf(page, state, timeout = 20000) {
  await page.waitForFunction((s) => document.body.dataset.state === s, state, { timeout });
}

// The screen as the canvas holds it: RGBA bytes, 240 x 320.
async function screen(page) {
  return Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const bytes = canvas.getContext('2d').getImageData(0, 0, 240, 320).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }), 'base64');
}

function rows(pixels, [top, bottom]) {
  return pixels.subarray(top * 240 * 4, bottom * 240 * 4);
}

// What the centre of each square shows: X black, O white, . empty, * hint dot. The disc of the
// last move is tinted (white's pinkish, black's bluish), so only the red channel tells white.
// centres: RGBA of the 64 centres, row by row.
function boardOf(centres) {
  let text = '';
  for (let i = 0; i < 64; ++i) {
    const [r, g, b] = centres.slice(4 * i, 4 * i + 3);
    if (r > 170) text += 'O';
    else if (r < 100 && g < 100) text += 'X';
    else if (b > 200) text += '*';
    else text += '.';
    if (i % 8 === 7 && i < 63) text += '/';
  }
  return text;
}

// The board as the page shows it now, read in the page (cheaper than the whole screen).
async function boardNow(page) {
  return boardOf(await page.evaluate(() => {
    const context = document.getElementById('screen').getContext('2d');
    const out = [];
    for (let row = 0; row < 8; ++row) {
      for (let column = 0; column < 8; ++column) {
        out.push(...context.getImageData(22 + 28 * column, 22 + 28 * row, 1, 1).data);
      }
    }
    return out;
  }));
}
const count = (text, c) => text.split(c).length - 1;

// Waits until the board shows a position for which `wanted` holds, and holds it for a moment
// (discs that are still turning over read as neither colour).
async function settledBoard(page, wanted, timeout = 15000) {
  const end = Date.now() + timeout;
  let last = '';
  let seen = 0;
  while (Date.now() < end) {
    const now = await boardNow(page);
    seen = now === last ? seen + 1 : 0;
    last = now;
    if (seen >= 1 && wanted(now)) return now;
    await page.waitForTimeout(120);
  }
  assert.fail(`the board never settled as wanted; last seen ${last}`);
}

// The page's client coordinates of a screen point.
async function clientPoint(page, [x, y]) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + (x + 0.5) * box.width / 240, box.y + (y + 0.5) * box.height / 320];
}

async function click(page, point) {
  const [x, y] = await clientPoint(page, point);
  await page.mouse.click(x, y);
}

// Counts the screen's pixels that differ from the first-frame picture (drawn at twice the size).
// The four discs of the start are left out: their last turn, and with it the shading of their
// edges, is one of four flip styles that each run draws at random; board() reads them instead.
async function differenceFromFirstFrame(page) {
  return page.evaluate(async (png) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + png;
    await picture.decode();
    const scratch = document.createElement('canvas');
    scratch.width = 240;
    scratch.height = 320;
    const context = scratch.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, 240, 320);
    const want = context.getImageData(0, 0, 240, 320).data;
    const have = document.getElementById('screen').getContext('2d').getImageData(0, 0, 240, 320).data;
    let differ = 0;
    for (let i = 0; i < want.length; i += 4) {
      const x = (i / 4) % 240;
      const y = Math.floor(i / 4 / 240);
      const centre = x >= 94 && x < 150 && y >= 94 && y < 150;  // d4, e4, d5, e5
      if (!centre && (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2])) ++differ;
    }
    return differ;
  }, FIRST_FRAME);
}

async function firstScreenShown(page) {
  await stateOf(page, 'running');
  const end = Date.now() + 10000;
  let differ;
  do {
    differ = await differenceFromFirstFrame(page);
    if (differ === 0 && await boardNow(page) === START) return;
    await page.waitForTimeout(100);
  } while (Date.now() < end);
  assert.fail(`the first screen differs from docs/first-frame.png in ${differ} pixels; the board ` +
    `reads ${await boardNow(page)}`);
}

const START = '......../......../...*..../..*OX.../...XO*../....*.../......../........';

describe('the page', () => {
  test('shows the first screen pixel for pixel, crisp, centred and without scrollbars', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url, { viewport: { width: 800, height: 700 } });
    await firstScreenShown(page);
    assert.equal(await boardNow(page), START);  // four discs, four hints
    assert.equal(await page.title(), 'Korvalo');
    const layout = await page.evaluate(() => {
      const style = getComputedStyle(document.getElementById('screen'));
      const box = document.getElementById('screen').getBoundingClientRect();
      const page = document.documentElement;
      return { width: box.width, height: box.height, left: box.left, top: box.top,
        rendering: style.imageRendering, scrolls: page.scrollWidth > page.clientWidth ||
          page.scrollHeight > page.clientHeight };
    });
    // 700 / 320 allows twice the size, centred in 800 x 700.
    assert.deepEqual(layout, { width: 480, height: 640, left: 160, top: 30,
      rendering: 'pixelated', scrolls: false });
    await context.close();
  });

  test('a move by mouse is answered by the computer', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    await click(page, squareCentre('d3'));
    const after = await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 6);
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
    await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 6);
    if (process.env.KORVALO_PHONE_SCREENSHOT) {
      mkdirSync(dirname(process.env.KORVALO_PHONE_SCREENSHOT), { recursive: true });
      await page.screenshot({ path: process.env.KORVALO_PHONE_SCREENSHOT, scale: 'css' });
    }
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
    test(`${way} ends the program; "Play again" starts a fresh one`, { timeout: 90000 }, async () => {
      const { context, page } = await open(server.url);
      await firstScreenShown(page);
      await click(page, squareCentre('d3'));
      await act(page);
      await stateOf(page, 'ended', 10000);
      assert.equal(await page.locator('#message-text').textContent(), TEXT.ended);
      // No frame is drawn after the end.
      const last = await screen(page);
      await page.waitForTimeout(700);
      assert.ok((await screen(page)).equals(last));
      const again = page.getByRole('button', { name: TEXT.playAgain });
      assert.equal(await again.textContent(), TEXT.playAgain);
      await again.click();
      await firstScreenShown(page);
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
    await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 6);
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
    await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 6);
    await context.close();
  });

  test('the keyboard plays, takes the turn back and plays it again', { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    // The first arrow shows the cursor on the first square with a dot, d3; Enter plays there.
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    const answered = await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 6);
    assert.equal(answered.split('/')[2][3], 'X');
    await page.keyboard.press('Control+z');
    await settledBoard(page, (b) => b === START);
    await page.keyboard.press('Control+y');
    assert.equal(await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 6), answered);
    await context.close();
  });

  test("the game's keys do not scroll, go back or open the browser's help", { timeout: 90000 }, async () => {
    const { context, page } = await open(server.url);
    await firstScreenShown(page);
    const prevented = await page.evaluate(() => Object.fromEntries(
      [['F1', 'F1'], ['Backspace', 'Backspace'], [' ', 'Space'], ['ArrowUp', 'ArrowUp'],
        ['ArrowDown', 'ArrowDown'], ['ArrowLeft', 'ArrowLeft'], ['ArrowRight', 'ArrowRight'],
        ['Tab', 'Tab'], ['F5', 'F5'], ['n', 'KeyN']].map(([key, code]) => {
        const event = new KeyboardEvent('keyup', { key, code, bubbles: true, cancelable: true });
        window.dispatchEvent(event);
        return [code, event.defaultPrevented];
      })));
    assert.deepEqual(prevented, { F1: true, Backspace: true, Space: true, ArrowUp: true,
      ArrowDown: true, ArrowLeft: true, ArrowRight: true, Tab: false, F5: false, KeyN: false });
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
    await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 6);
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
});
