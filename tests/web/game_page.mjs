// What the browser tests read of the game on the page: its screen, its board settled, the first
// screen, the page's state and console, and where on the page a point of the screen is.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, boardNow, serve } from './web_support.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
// The first screen as the desktop draws it (docs/first-frame.png, and docs/first-frame-LANG.png
// in the languages shown there), as a data URL's base64.
export const firstFramePicture = (language = '') => readFileSync(join(ROOT, 'docs',
  `first-frame${language === '' ? '' : '-' + language}.png`)).toString('base64');
const FIRST_FRAME = firstFramePicture();

// The site served and Debian's Chromium started before a test file's tests, both stopped after
// them: `site.server.url` is the site's address, `site.browser` the browser.
export function siteInBrowser() {
  const site = { server: null, browser: null };
  before(async () => {
    site.browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
    site.server = await serve();
  });
  after(async () => {
    await site.browser?.close();
    site.server?.stop();
  });
  return site;
}

// A square's centre, in the game's 240 x 320 pixels.
export const squareCentre = (name) => [22 + 28 * (name.charCodeAt(0) - 97), 22 + 28 * (Number(name[1]) - 1)];

export async function stateOf(page, state, timeout = 20000) {
  await page.waitForFunction((s) => document.body.dataset.state === s, state, { timeout });
}

// The screen as the canvas holds it: RGBA bytes, 240 x 320.
export async function screen(page) {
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

export function rows(pixels, [top, bottom]) {
  return pixels.subarray(top * 240 * 4, bottom * 240 * 4);
}

export const count = (text, c) => text.split(c).length - 1;

// The first square with a dot, reading row by row from the top: a move black may play.
export async function firstDot(page) {
  const dot = (await boardNow(page)).replaceAll('/', '').indexOf('*');
  assert.ok(dot >= 0, 'a square with a dot');
  return String.fromCharCode(97 + (dot % 8)) + (Math.floor(dot / 8) + 1);
}

// Waits until the board shows a position for which `wanted` holds, and holds it for a moment
// (discs that are still turning over read as neither colour).
export async function settledBoard(page, wanted, timeout = 15000) {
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

// The board once the computer has answered the first move: six discs, settled.
export const answeredBoard = (page) => settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 6);

// The screen once it is at rest: two looks a moment apart that agree.
export async function restingScreen(page, timeout = 10000) {
  const end = Date.now() + timeout;
  let last = await screen(page);
  while (Date.now() < end) {
    await page.waitForTimeout(300);
    const now = await screen(page);
    if (now.equals(last)) return now;
    last = now;
  }
  assert.fail('the screen never came to rest');
}

// The lines the page writes to its console (the program's standard error among them), as they
// come.
export function consoleOf(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  return lines;
}

// The page's client coordinates of a screen point.
export async function clientPoint(page, [x, y]) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + (x + 0.5) * box.width / 240, box.y + (y + 0.5) * box.height / 320];
}

export async function click(page, point) {
  const [x, y] = await clientPoint(page, point);
  await page.mouse.click(x, y);
}

// Counts the screen's pixels that differ from the first-frame picture (drawn at twice the size).
// The four discs of the start are left out: their last turn, and with it the shading of their
// edges, is one of four flip styles that each run draws at random; board() reads them instead.
export async function differenceFromFirstFrame(page, picturePng = FIRST_FRAME) {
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
  }, picturePng);
}

// Waits (10 s at most) for the first screen, as docs/first-frame.png (or the language's picture)
// shows it.
export async function firstScreenShown(page, language = '') {
  await stateOf(page, 'running');
  const picture = language === '' ? FIRST_FRAME : firstFramePicture(language);
  const end = Date.now() + 10000;
  let differ;
  do {
    differ = await differenceFromFirstFrame(page, picture);
    if (differ === 0 && await boardNow(page) === START) return;
    await page.waitForTimeout(100);
  } while (Date.now() < end);
  assert.fail(`the first screen differs from docs/first-frame${language && '-' + language}.png ` +
    `in ${differ} pixels; the board reads ${await boardNow(page)}`);
}

export const START = '......../......../...*..../..*OX.../...XO*../....*.../......../........';
