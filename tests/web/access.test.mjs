// The page for players who do not see the screen: the board beside it for screen readers, the
// region that reads the game's words, the named controls that stand for the screen's buttons, the
// sound made with Web Audio and its switch, the settings kept for the program, and the texts of
// all of them word for word. The program's calls to the page (korvalo_web_board, _say, _sound,
// _settings) are made here as the program makes them, and the keys the page sends it are read on
// their way.
// Needs the site built in build-web/site (bash scripts/web.sh build).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, serve } from './web_support.mjs';

// The texts beside the screen, word for word.
const NAMES = {
  board: 'Board',
  controls: 'Game',
  newGame: 'New game',
  levels: 'Levels',
  levelNames: ['Level 1, the easiest', 'Level 2', 'Level 3', 'Level 4', 'Level 5',
    'Level 6, the strongest'],
  pass: 'Pass',
  exit: 'Quit',
  about: 'About Korvalo',
  sound: 'Sound',
};
// A square's name for each of its contents: [board letter, last move, name].
const SQUARE_NAMES = [
  ['.', false, 'A1, empty'],
  ['+', false, 'A1, empty, you may move here'],
  ['b', false, 'A1, black'],
  ['w', false, 'A1, white'],
  ['b', true, 'A1, black, your last move'],
  ['w', true, "A1, white, the computer's last move"],
];
const ABOUT = /^About Korvalo: Korvalo Version \d+\.\d+(\.\d+)?\. One-player Reversi\. Escape closes it\.$/;

// The first position, in reading order: four discs and four dots.
const START = '.'.repeat(16) + '...+....' + '..+wb...' + '...bw+..' + '....+...' + '.'.repeat(16);
const VK = { enter: 13, escape: 27, left: 37, up: 38, right: 39, down: 40, f1: 112 };
const letter = (c) => c.charCodeAt(0);

let browser;
let server;

before(async () => {
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
  server = await serve();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// A page whose program is running, with the keys it sends to the program recorded, and an empty
// site storage unless `stored` says what it holds.
async function running(options = {}, stored = []) {
  const context = await browser.newContext({ ...options, storageState: { cookies: [], origins: [
    { origin: new URL(server.url).origin, localStorage: stored }] } });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(server.url);
  await page.waitForFunction(() => document.body.dataset.state === 'running' &&
    typeof window.Module._korvalo_web_event === 'function', null, { timeout: 20000 });
  await recordKeys(page);
  return { context, page };
}

// From now on the keys the page sends to the program are kept in window.sentKeys (the virtual
// key of each key going down), on their way.
function recordKeys(page) {
  return page.evaluate(() => {
    window.sentKeys = [];
    const send = window.Module._korvalo_web_event;
    window.Module._korvalo_web_event = (kind, x, y, key, mods) => {
      if (kind === 4) window.sentKeys.push(key);
      return send(kind, x, y, key, mods);
    };
  });
}

// The keys sent since the last look, but Tab, which the page passes on as it does every key and
// the game ignores.
const sentKeys = (page) => page.evaluate(() => window.sentKeys.splice(0).filter((k) => k !== 9));

// The program's calls to the page, made as the program makes them.
const board = (page, text, last, cursor) => page.evaluate(([t, l, c]) =>
  window.Module.korvalo_web_board(t, l, c), [text, last, cursor]);
const said = (page) => page.locator('#said p').allTextContents();

const squareButton = (page, name) => page.getByRole('grid', { name: NAMES.board })
  .getByRole('button', { name, exact: true });
const focusedName = (page) => page.evaluate(() => document.activeElement.textContent);

describe('the board beside the screen', () => {
  test('names its 64 squares by square and content in eight rows of a grid, and the screen is hidden from screen readers', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    assert.equal(await page.getByRole('grid').count(), 0, 'no board before the program sends one');
    for (const [content, last, name] of SQUARE_NAMES) {
      await board(page, content + '.'.repeat(63), last ? 0 : -1, -1);
      assert.equal(await page.getByRole('gridcell').first().textContent(), name);
    }
    await board(page, START, 28, -1);
    const grid = page.getByRole('grid', { name: NAMES.board });
    assert.equal(await grid.getByRole('row').count(), 8);
    const names = await grid.getByRole('button').allTextContents();
    assert.equal(names.length, 64);
    assert.deepEqual(names.slice(19, 21), ['D3, empty, you may move here', 'E3, empty']);
    assert.deepEqual(names.slice(27, 29), ['D4, white', "E4, black, your last move"]);
    assert.equal(names[63], 'H8, empty');
    // What a screen reader is given: the grid and its named squares; nothing of the canvas.
    const snapshot = await page.locator('body').ariaSnapshot();
    assert.match(snapshot, /- grid "Board":\n\s+- row "A1, empty B1, empty/);
    assert.match(snapshot, /- button "D3, empty, you may move here"/);
    assert.doesNotMatch(snapshot, /canvas|img/);
    assert.equal(await page.locator('#screen').getAttribute('aria-hidden'), 'true');
    // Unseen: the page looks the same without it (the screen, which may still be moving, left
    // out of both pictures).
    await page.evaluate(() => { document.getElementById('screen').style.visibility = 'hidden'; });
    const withBoard = await page.screenshot();
    await page.evaluate(() => { document.getElementById('access').style.display = 'none'; });
    assert.ok(withBoard.equals(await page.screenshot()), 'the board is not seen');
    await context.close();
  });

  test('is one tab stop; its focus brings the game\'s cursor, arrows and Enter go to the game, and the focus follows the cursor the game reports', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    await board(page, START, -1, -1);
    // Tab reaches the board once, on the square where the game shows its cursor: the first dot.
    await page.keyboard.press('Tab');
    assert.equal(await focusedName(page), 'D3, empty, you may move here');
    assert.equal(await page.locator('#board [tabindex="0"]').count(), 1);
    // The game's cursor, hidden, is shown there by an arrow.
    assert.deepEqual(await sentKeys(page), [VK.down]);
    await board(page, START, -1, 19);
    // An arrow goes to the game; the focus moves when the game reports the cursor moved.
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await sentKeys(page), [VK.right]);
    assert.equal(await focusedName(page), 'D3, empty, you may move here');
    await board(page, START, -1, 20);
    assert.equal(await focusedName(page), 'E3, empty');
    assert.equal(await page.locator('#board [tabindex="0"]').textContent(), 'E3, empty');
    // Enter plays on the cursor's square, and the button is not pressed a second time.
    await page.keyboard.press('Enter');
    await page.keyboard.press('Space');
    assert.deepEqual(await sentKeys(page), [VK.enter, VK.enter]);
    // A square that a screen reader focused on its own: the game's cursor goes there first.
    await squareButton(page, 'F6, empty').focus();
    assert.deepEqual(await sentKeys(page), [VK.right, VK.down, VK.down, VK.down]);
    // Squares passed on the way are not followed; the one reached is.
    for (const cursor of [21, 29, 37, 45]) {
      await board(page, START, -1, cursor);
      assert.equal(await focusedName(page), 'F6, empty');
    }
    // Pressed without a key (a screen reader's double tap): a move on its square.
    await squareButton(page, 'C4, empty, you may move here').dispatchEvent('click');
    assert.deepEqual(await sentKeys(page), [VK.left, VK.left, VK.left, VK.up, VK.up, VK.enter]);
    await context.close();
  });
});

describe('the words, the controls and the sound', () => {
  test('each text the game says is read politely from a status region that keeps the last four', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    const region = page.getByRole('status').filter({ has: page.locator('#said') });
    assert.equal(await page.locator('#said').getAttribute('role'), 'status');
    assert.equal(await page.locator('#said').getAttribute('aria-live'), null, 'polite, as a status is');
    const texts = ['You played D3, turning D4.', 'The computer played C5.', 'Your turn.', 'One', 'Two'];
    for (const text of texts) await page.evaluate((t) => window.Module.korvalo_web_say(t), text);
    assert.deepEqual(await said(page), texts.slice(1));
    assert.ok(region !== null);
    await context.close();
  });

  test('New game, its six levels, Pass, Quit and About are named buttons that send the screen\'s keys', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    const group = page.getByRole('group', { name: NAMES.controls });
    const names = await group.getByRole('button').allTextContents();
    assert.deepEqual(names, [NAMES.newGame, NAMES.pass, NAMES.exit, NAMES.about]);
    const newGame = group.getByRole('button', { name: NAMES.newGame });
    assert.equal(await newGame.getAttribute('aria-haspopup'), 'menu');
    await newGame.focus();
    await page.keyboard.press('Enter');
    assert.deepEqual(await sentKeys(page), [letter('N')]);
    const menu = page.getByRole('menu', { name: NAMES.levels });
    assert.deepEqual(await menu.getByRole('menuitem').allTextContents(), NAMES.levelNames);
    assert.equal(await newGame.getAttribute('aria-expanded'), 'true');
    // Down twice and Enter: level 3, as the digit picks it in the game's menu.
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focusedName(page), NAMES.levelNames[2]);
    await page.keyboard.press('Enter');
    assert.deepEqual(await sentKeys(page), [letter('3')]);
    assert.equal(await menu.count(), 0, 'the menu closed');
    assert.equal(await focusedName(page), NAMES.newGame);
    // Escape in the menu goes to the game, which closes its own menu, and closes the page's.
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    assert.deepEqual(await sentKeys(page), [letter('N'), VK.escape]);
    assert.equal(await newGame.getAttribute('aria-expanded'), 'false');
    for (const [name, key] of [[NAMES.pass, letter('P')], [NAMES.exit, VK.escape]]) {
      await group.getByRole('button', { name }).focus();
      await page.keyboard.press('Space');
      assert.deepEqual(await sentKeys(page), [key], name);
    }
    await group.getByRole('button', { name: NAMES.about }).focus();
    await page.keyboard.press('Enter');
    assert.deepEqual(await sentKeys(page), [VK.f1]);
    assert.match((await said(page)).at(-1), ABOUT);
    await context.close();
  });

  test('sound starts with the first tap and plays the game\'s sounds one after the other; the switch sends M and shows and keeps the setting the game reports', { timeout: 60000 }, async () => {
    const context = await browser.newContext();
    // Every audio context the page makes, and when each tone it makes starts and stops.
    await context.addInitScript(() => {
      window.audioContexts = [];
      window.tones = [];
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          window.audioContexts.push(this);
        }
      };
      const { start, stop } = OscillatorNode.prototype;
      OscillatorNode.prototype.start = function (when) {
        window.tones.push({ start: when });
        return start.call(this, when);
      };
      OscillatorNode.prototype.stop = function (when) {
        window.tones.at(-1).stop = when;
        return stop.call(this, when);
      };
    });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    // The tones of the sounds asked for now, once they have all ended.
    const tonesOf = (names) => page.evaluate(async (names) => {
      window.tones = [];
      for (const name of names) window.Module.korvalo_web_sound(name);
      const audio = window.audioContexts[0];
      const end = Math.max(0, ...window.tones.map((t) => t.stop));
      while (audio && audio.currentTime < end) await new Promise((r) => setTimeout(r, 50));
      return window.tones;
    }, names);
    // Before any tap nothing is made, and a sound asked for is not played.
    assert.deepEqual(await tonesOf(['place']), []);
    assert.equal(await page.evaluate(() => window.audioContexts.length), 0);
    await page.mouse.click(5, 5);
    await page.waitForFunction(() => window.audioContexts[0]?.state === 'running', null, { timeout: 5000 });
    // Each sound of the game plays its tones; an unknown one plays nothing.
    for (const [name, tones] of [['place', 1], ['turn', 1], ['refused', 1], ['pass', 2], ['won', 4],
      ['lost', 3], ['tie', 2], ['boing', 0]]) {
      assert.equal((await tonesOf([name])).length, tones, name);
    }
    // A move's disc placed and its discs turning: the second sound starts once the first ended.
    const [placed, turned] = await tonesOf(['place', 'turn']);
    assert.ok(turned.start >= placed.stop, `one after the other: ${JSON.stringify([placed, turned])}`);
    // Sounds that come faster than they play are dropped rather than heard late.
    assert.equal((await tonesOf(Array(5).fill('won'))).length, 4);
    // The switch: a named toggle that sends M; it shows the setting the game reports.
    const sound = page.getByRole('button', { name: NAMES.sound });
    assert.equal(await sound.getAttribute('aria-pressed'), 'true');
    await recordKeys(page);
    await sound.focus();
    await page.keyboard.press('Enter');
    assert.deepEqual(await sentKeys(page), [letter('M')]);
    await page.evaluate(() => window.Module.korvalo_web_settings(0));
    assert.equal(await sound.getAttribute('aria-pressed'), 'false');
    assert.equal(await page.evaluate(() => localStorage.getItem('korvalo.settings')), '0');
    // Muted, nothing plays.
    assert.deepEqual(await tonesOf(['place']), []);
    await context.close();
  });

  // [what is stored, the system asks for more contrast, the settings the program starts with]
  for (const [stored, contrast, flags] of [
    [null, 'no-preference', 1], [null, 'more', 5], ['0', 'more', 0], ['6', 'no-preference', 6],
    ['junk', 'no-preference', 1],
  ]) {
    test(`the program starts with settings ${flags} when the site keeps ${stored} and the system's contrast is ${contrast}`, { timeout: 60000 }, async () => {
      const { context, page } = await running({ contrast },
        stored === null ? [] : [{ name: 'korvalo.settings', value: stored }]);
      assert.equal(await page.evaluate(() => window.Module.korvalo_web_settings_load()), flags);
      assert.equal(await page.evaluate(() => document.body.dataset.contrast ?? ''), flags & 4 ? 'more' : '');
      // The page follows the game's H key as the game reports it.
      await page.evaluate((f) => window.Module.korvalo_web_settings(f ^ 4), flags);
      assert.equal(await page.evaluate(() => document.body.dataset.contrast ?? ''), flags & 4 ? '' : 'more');
      await context.close();
    });
  }
});
