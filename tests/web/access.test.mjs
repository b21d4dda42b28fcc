// The page for players who do not see the screen, with the program: the board beside the screen
// for screen readers, the region that reads the game's words, the named controls that stand for
// the screen's buttons, the sound made with Web Audio and its switch, the settings kept for the
// program, the texts of all of them word for word, and a whole game played by a player who does
// not see the screen. The keys and the intents (what the player means) that the page sends the
// program are read on their way; where the program would need a long game to make a call (a
// sound), the test makes the call as the program makes it, once the game is at rest.
// Needs the site built in build-web/site (bash scripts/web.sh build).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { START, answeredBoard, click, screen, settledBoard, siteInBrowser, squareCentre } from './game_page.mjs';
import { SITE, boardNow } from './web_support.mjs';

// A program built before its web host handed the page its board, words and sounds gives these
// tests nothing to read: they are skipped for it, and say so.
const SKIP = readFileSync(join(SITE, 'korvalo.js'), 'utf8').includes('korvalo_web_board') ? false :
  'this build of the program does not hand the page its board yet';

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
// What the game says as its About box opens, and as it closes.
const ABOUT = /^About Korvalo: Korvalo Version \d+\.\d+(\.\d+)?\. One-player Reversi\. Enter closes it\.$/;
const ABOUT_CLOSED = /^About box closed\.$/;

const VK = { enter: 13, escape: 27, left: 37, up: 38, right: 39, down: 40, f1: 112 };
// What the player means, by the names of platform/host/host.h (HostIntent).
const INTENT = { cursorTo: 1, playSquare: 2, pass: 3, newGame: 6, about: 7, quit: 8, sound: 9 };
// A square's number on the page: reading order, row by row from the top.
const at = (name) => (Number(name[1]) - 1) * 8 + name.charCodeAt(0) - 65;

const site = siteInBrowser();

// A page whose program is running its first position, with the keys and intents it sends to the
// program recorded, and an empty site storage unless `stored` says what it holds.
async function running(options = {}, stored = []) {
  const context = await site.browser.newContext({ ...options, storageState: { cookies: [], origins: [
    { origin: new URL(site.server.url).origin, localStorage: stored }] } });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(site.server.url);
  // The first position: the program has sent its board, with the dots.
  await page.waitForFunction(() => document.body.dataset.state === 'running' &&
    /you may move here/.test(document.getElementById('board').textContent), null, { timeout: 20000 });
  await recordKeys(page);
  return { context, page };
}

// From now on the keys the page sends to the program are kept in window.sentKeys (the virtual
// key of each key going down), and its intents in window.sentIntents ([intent, value]), on their
// way.
function recordKeys(page) {
  return page.evaluate(() => {
    window.sentKeys = [];
    window.sentIntents = [];
    // The runtime's first call of an export puts the export itself in its place on Module: the
    // wrapper puts itself back.
    const wrap = (name, record) => {
      const call = window.Module[name];
      const wrapper = (...args) => {
        record(...args);
        const answer = call(...args);
        window.Module[name] = wrapper;
        return answer;
      };
      window.Module[name] = wrapper;
    };
    wrap('_korvalo_web_event', (kind, x, y, key) => {
      if (kind === 4) window.sentKeys.push(key);
    });
    wrap('_korvalo_web_intent', (intent, value) => window.sentIntents.push([intent, value]));
  });
}

// The keys sent since the last look, but Tab, which the page passes on as it does every key and
// the game ignores; and the intents.
const sentKeys = (page) => page.evaluate(() => window.sentKeys.splice(0).filter((k) => k !== 9));
const sentIntents = (page) => page.evaluate(() => window.sentIntents.splice(0));

const said = (page) => page.locator('#said p').allTextContents();
// The game's screen, as the canvas holds it.
const screenPixels = (page) => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  return Array.from(canvas.getContext('2d').getImageData(0, 0, 240, 320).data).join(',');
}).then((text) => Buffer.from(text));
const says = (page, text) => page.evaluate((t) => window.Module.korvalo_web_say(t), text);
// Waits until the region has read a text that `wanted` matches.
const saidSoon = (page, wanted) => page.waitForFunction((source) => [...document.querySelectorAll('#said p')]
  .some((p) => new RegExp(source).test(p.textContent)), wanted.source, { timeout: 15000 })
  .catch(async () => assert.fail(`never said ${wanted}; said ${JSON.stringify(await said(page))}`));

const grid = (page) => page.getByRole('grid', { name: NAMES.board });
const squareButton = (page, name) => grid(page).getByRole('gridcell', { name, exact: true });
const focusedName = (page) => page.evaluate(() => document.activeElement.textContent);
const focusOn = (page, name) => page.waitForFunction((n) => document.activeElement.textContent === n,
  name, { timeout: 5000 }).catch(async () => assert.fail(`the focus is on ${await focusedName(page)}, not ${name}`));
const tabStop = (page) => page.locator('#board [tabindex="0"]').allTextContents();

describe('the board beside the screen', { skip: SKIP }, () => {
  test('names its 64 squares by square and content in eight rows of a grid, and the screen is hidden from screen readers', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    assert.equal(await grid(page).getByRole('row').count(), 8);
    const names = await grid(page).getByRole('gridcell').allTextContents();
    assert.equal(names.length, 64);
    assert.deepEqual([names[0], names[19], names[20], names[27], names[28], names[35], names[63]],
      ['A1, empty.', 'D3, empty, you may move here.', 'E3, empty.', 'D4, white.', 'E4, black.', 'D5, black.', 'H8, empty.']);
    // What a screen reader is given: the grid and its named squares; nothing of the canvas.
    const snapshot = await page.locator('body').ariaSnapshot();
    // Each row named by its number, each square a cell of it: a screen reader reads a row's
    // number and a square's name, never all eight squares of a row, nor "push button".
    assert.match(snapshot, /- grid "Board":\n\s+- row "Row 1":\n\s+- gridcell "A1, empty\."/);
    assert.match(snapshot, /- row "Row 3":\n(\s+- gridcell .*\n){3}\s+- gridcell "D3, empty, you may move here\."/);
    assert.deepEqual(await grid(page).getByRole('row').evaluateAll((rows) => rows.map((r) => r.getAttribute('aria-label'))),
      ['Row 1', 'Row 2', 'Row 3', 'Row 4', 'Row 5', 'Row 6', 'Row 7', 'Row 8']);
    assert.equal(await grid(page).getByRole('button').count(), 0);
    assert.doesNotMatch(snapshot, /canvas|img/);
    assert.equal(await page.locator('#screen').getAttribute('aria-hidden'), 'true');
    // Unseen: the page looks the same without it (the screen, which may still be moving, left
    // out of both pictures).
    await page.evaluate(() => { document.getElementById('screen').style.visibility = 'hidden'; });
    const withBoard = await page.screenshot();
    await page.evaluate(() => { document.getElementById('access').style.display = 'none'; });
    assert.ok(withBoard.equals(await page.screenshot()), 'the board is not seen');
    await page.evaluate(() => { document.getElementById('access').style.display = ''; });
    // After a move and the answer, the last moves are named as the game words them.
    await squareButton(page, 'D3, empty, you may move here.').dispatchEvent('click');
    await grid(page).getByRole('gridcell', { name: /, the computer's last move\.$/ }).waitFor({ timeout: 15000 });
    assert.equal(await grid(page).getByRole('gridcell', { name: /, your last move\.$/ }).count(), 0,
      'the player\'s move is no longer the last one');
    await context.close();
  });

  test('is one tab stop; its focus and the game\'s cursor are one cursor; a press plays that square or none', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    // Tab reaches the board once, on the square where the game shows its cursor: the first dot;
    // the game's cursor comes there.
    await page.keyboard.press('Tab');
    assert.equal(await focusedName(page), 'D3, empty, you may move here.');
    assert.deepEqual(await sentIntents(page), [[INTENT.cursorTo, at('D3')]]);
    assert.deepEqual(await tabStop(page), ['D3, empty, you may move here.']);
    // An arrow goes to the game as its own key, and the focus follows the cursor it reports.
    await page.keyboard.press('ArrowRight');
    await focusOn(page, 'E3, empty.');
    assert.deepEqual(await sentKeys(page), [VK.right]);
    assert.deepEqual(await sentIntents(page), []);
    assert.deepEqual(await tabStop(page), ['E3, empty.']);
    // The game names the square under its cursor too; the focused button is read already.
    assert.deepEqual((await said(page)).filter((text) => /^[A-H][1-8], /.test(text)), []);
    // Enter presses E3, where there is no move: the game plays nothing and says so. Enter is not
    // the game's key here, so nothing else is played.
    await page.keyboard.press('Enter');
    assert.deepEqual(await sentKeys(page), []);
    assert.deepEqual(await sentIntents(page), [[INTENT.playSquare, at('E3')]]);
    await saidSoon(page, /^No move at E3\.$/);
    await settledBoard(page, (board) => board === START);
    // A square that a screen reader focused on its own: the game's cursor goes there in one step,
    // and the focus stays there.
    await page.evaluate(() => {
      window.focused = [];
      document.getElementById('board').addEventListener('focusin', (e) => window.focused.push(e.target.textContent));
    });
    await squareButton(page, 'F6, empty.').focus();
    assert.deepEqual(await sentIntents(page), [[INTENT.cursorTo, at('F6')]]);
    await page.waitForTimeout(500);
    assert.deepEqual(await page.evaluate(() => window.focused), ['F6, empty.']);
    // Pressed without a key (a screen reader's double tap): a move there.
    await squareButton(page, 'C4, empty, you may move here.').dispatchEvent('click');
    assert.deepEqual(await sentIntents(page), [[INTENT.playSquare, at('C4')]]);
    await saidSoon(page, /^You played C4, turning D4\.$/);
    await saidSoon(page, /^The computer played [A-H][1-8], turning .*Your turn\.$/);
    // With the focus away from the board the square under the cursor is read from the region.
    await page.getByRole('button', { name: NAMES.pass }).focus();
    await page.keyboard.press('ArrowUp');
    await saidSoon(page, /^C3, /);
    await context.close();
  });

  // The three ways the board used to play a square the player never chose.
  test('with the level menu open, a square without a move plays nothing; the menu closes', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    await click(page, [30, 290]);  // NEW: the game's level menu
    await page.waitForTimeout(300);
    await squareButton(page, 'G5, empty.').dispatchEvent('click');
    await saidSoon(page, /^No move at G5\.$/);
    await page.waitForTimeout(1000);
    await settledBoard(page, (board) => board === START);  // nothing was played
    // The menu is closed: a tap on a dot plays, where an open menu would only close.
    await click(page, squareCentre('d3'));
    await saidSoon(page, /^You played D3, turning D4\.$/);
    await context.close();
  });

  test('with the About box open, pressing F5 twice plays F5 once and nothing else', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    await page.locator('#screen').focus();
    const before = await screen(page);
    await page.keyboard.press('F1');
    const end = Date.now() + 5000;
    while ((await screen(page)).equals(before) && Date.now() < end) await page.waitForTimeout(50);
    assert.ok(!(await screen(page)).equals(before), 'the About box is on the screen');
    const f5 = squareButton(page, 'F5, empty, you may move here.');
    await f5.dispatchEvent('click');
    await f5.dispatchEvent('click');
    assert.deepEqual(await sentIntents(page), [[INTENT.playSquare, at('F5')], [INTENT.playSquare, at('F5')]]);
    await saidSoon(page, /^You played F5, turning E5\.$/);
    const board = await answeredBoard(page);
    const rows = board.split('/');
    assert.equal(rows[4][5], 'X', 'F5 is black');
    assert.notEqual(rows[2][3], 'X', 'D3 was not played');
    assert.equal((await said(page)).filter((text) => /^You played/.test(text)).length, 1);
    await context.close();
  });

  // The About box says "Enter closes it.": Enter on the board's square is that Enter, and the
  // screen takes a tap as the desktop's stylus does (only its OK closes it).
  test('with the About box open, Enter on the board only closes it, and a tap on a square leaves it open', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    await page.keyboard.press('Tab');  // the board, its cursor on D3
    await focusOn(page, 'D3, empty, you may move here.');
    const before = await screen(page);
    await page.keyboard.press('F1');
    await saidSoon(page, ABOUT);
    const about = await screen(page);
    assert.ok(!about.equals(before), 'the About box is on the screen');
    await click(page, squareCentre('c4'));  // a square with a move, under the box's screen
    await page.waitForTimeout(1000);
    assert.ok((await screen(page)).equals(about), 'the tap left the About box as it was');
    // Back on the board's square (the game's cursor is there already: nothing is sent).
    await squareButton(page, 'D3, empty, you may move here.').focus();
    assert.deepEqual(await sentIntents(page), [[INTENT.cursorTo, at('D3')]]);
    await page.keyboard.press('Enter');
    assert.deepEqual(await sentIntents(page), [[INTENT.playSquare, at('D3')]]);
    await saidSoon(page, ABOUT_CLOSED);
    await page.waitForTimeout(1000);
    await settledBoard(page, (board) => board === START);  // nothing was played
    assert.deepEqual((await said(page)).filter((text) => /^(You played|No move)/.test(text)), [],
      'neither played nor refused');
    await page.keyboard.press('Enter');  // the box is gone: now Enter plays
    await saidSoon(page, /^You played D3, turning D4\.$/);
    await context.close();
  });

  test('right after a tap on the screen, the focused square and Enter play that square', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    await page.keyboard.press('Tab');  // the board, its cursor on D3
    await click(page, squareCentre('h8'));  // no move there: the tap hides the cursor
    await page.waitForTimeout(300);
    const c4 = squareButton(page, 'C4, empty, you may move here.');
    await c4.focus();
    await page.keyboard.press('Enter');
    await saidSoon(page, /^You played C4, turning D4\.$/);
    await answeredBoard(page);
    assert.equal((await boardNow(page)).split('/')[3][2], 'X', 'C4 is black');
    await context.close();
  });
});

describe('the words, the controls and the sound', { skip: SKIP }, () => {
  test('each unseen control shows where its focus is: a ring around the screen\'s button it stands for, drawn beside the game\'s pixels', { timeout: 60000 }, async () => {
    const { context, page } = await running({ viewport: { width: 900, height: 800 } });
    const group = page.getByRole('group', { name: NAMES.controls });
    const mark = page.locator('#focus-mark');
    assert.equal(await mark.isHidden(), true);
    // [control, where it stands on the screen: x, y, width, height]
    for (const [name, [x, y, width, height], margin] of [[NAMES.newGame, [10, 275, 80, 35], 3],
      [NAMES.pass, [91, 275, 85, 35], 3], [NAMES.exit, [200, 275, 35, 35], 3],
      [NAMES.about, [0, 0, 240, 320], 0]]) {
      await group.getByRole('button', { name, exact: true }).focus();
      assert.equal(await mark.isVisible(), true, name);
      const [ring, screenBox] = await page.evaluate(() => [document.getElementById('focus-mark'),
        document.getElementById('screen')].map((e) => {
        const b = e.getBoundingClientRect();
        return [b.left, b.top, b.width, b.height];
      }));
      const scale = screenBox[2] / 240;
      const want = [screenBox[0] + (x - margin) * scale, screenBox[1] + (y - margin) * scale,
        (width + 2 * margin) * scale, (height + 2 * margin) * scale];
      ring.forEach((v, i) => assert.ok(Math.abs(v - want[i]) < 1, `${name}: ring ${ring}, wanted ${want}`));
    }
    // The menu of levels rings NEW, which it stands for.
    await group.getByRole('button', { name: NAMES.newGame }).focus();
    const ringOf = () => page.evaluate(() => JSON.stringify(document.getElementById('focus-mark').getBoundingClientRect()));
    const onNew = await ringOf();
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowDown');
    assert.equal(await ringOf(), onNew);
    await page.keyboard.press('Escape');
    // The ring is the page's: the game's screen has the same pixels with it and without it.
    await group.getByRole('button', { name: NAMES.pass }).focus();
    await page.waitForTimeout(500);
    const ringed = await screenPixels(page);
    await page.evaluate(() => document.activeElement.blur());
    assert.equal(await mark.isHidden(), true, 'no ring once the focus left the controls');
    await page.waitForTimeout(500);
    assert.ok((await screenPixels(page)).equals(ringed), 'the ring is not drawn into the screen');
    await context.close();
  });

  test('a held Enter on the board plays once; an arrow at the board\'s edge is answered, not said as the square again', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    await page.keyboard.press('Tab');
    await focusOn(page, 'D3, empty, you may move here.');
    await sentIntents(page);
    // Held: the key goes down once, then repeats (each later keydown comes with repeat set).
    for (let i = 0; i < 5; ++i) await page.keyboard.down('Enter');
    await page.keyboard.up('Enter');
    assert.deepEqual(await sentIntents(page), [[INTENT.playSquare, at('D3')]]);
    assert.deepEqual(await sentKeys(page), []);
    await saidSoon(page, /^You played D3, turning D4\.$/);
    await saidSoon(page, /^The computer played /);
    // Up to the top edge (D2, D1), then once more: the game answers the refused step in the
    // region, which the focused square's name alone would leave silent.
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    await focusOn(page, 'D1, empty.');
    await page.keyboard.press('ArrowUp');
    await saidSoon(page, /^Edge\.$/);
    assert.equal(await focusedName(page), 'D1, empty.');
    // Enter where no move is allowed is said too.
    await page.keyboard.press('Enter');
    await saidSoon(page, /^No move at D1\.$/);
    await context.close();
  });

  test('a key that does nothing is answered in words: a digit without the level menu, L before any move, a game key behind the About box', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    await page.keyboard.press('Tab');
    await focusOn(page, 'D3, empty, you may move here.');
    await page.keyboard.press('3');
    await saidSoon(page, /^N opens the level menu\.$/);
    await page.keyboard.press('l');
    await saidSoon(page, /^No move yet\.$/);
    await page.keyboard.press('F1');
    await saidSoon(page, ABOUT);
    await page.keyboard.press('p');
    await saidSoon(page, /^Enter closes the About box\.$/);
    await page.keyboard.press('Escape');
    await saidSoon(page, ABOUT_CLOSED);
    await settledBoard(page, (board) => board === START);  // none of them played
    await context.close();
  });

  test('each text the game says is read politely from a status region that keeps the last four', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    assert.equal(await page.locator('#said').getAttribute('role'), 'status');
    assert.equal(await page.locator('#said').getAttribute('aria-live'), null, 'polite, as a status is');
    await saidSoon(page, /^New game at level 2\.$/);
    const texts = ['One.', 'Two.', 'Three.', 'Four.'];
    for (const text of texts) await says(page, text);
    assert.deepEqual(await said(page), texts);
    // The game's keys for what the screen shows: the score, the level.
    await page.keyboard.press('s');
    await saidSoon(page, /^Black 2, white 2\.$/);
    await page.keyboard.press('i');
    await saidSoon(page, /^Level 2\.$/);
    await context.close();
  });

  test('New game, its six levels, Pass, About and Quit are named buttons that tell the game what the player means', { timeout: 60000 }, async () => {
    const { context, page } = await running();
    const group = page.getByRole('group', { name: NAMES.controls });
    const names = await group.getByRole('button').allTextContents();
    assert.deepEqual(names, [NAMES.newGame, NAMES.pass, NAMES.exit, NAMES.about]);
    const newGame = group.getByRole('button', { name: NAMES.newGame });
    assert.equal(await newGame.getAttribute('aria-haspopup'), 'menu');
    await newGame.focus();
    await page.keyboard.press('Enter');
    const menu = page.getByRole('menu', { name: NAMES.levels });
    assert.deepEqual(await menu.getByRole('menuitem').allTextContents(), NAMES.levelNames);
    assert.equal(await newGame.getAttribute('aria-expanded'), 'true');
    // Down twice and Enter: a new game at level 3.
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focusedName(page), NAMES.levelNames[2]);
    await page.keyboard.press('Enter');
    // The new game, then (the focus on the board) the game's cursor to the focused square.
    assert.deepEqual((await sentIntents(page)).slice(0, 1), [[INTENT.newGame, 3]]);
    await saidSoon(page, /^New game at level 3\.$/);
    assert.equal(await menu.count(), 0, 'the menu closed');
    // The new game is played on the board: the focus went there, where the letter keys reach
    // the game.
    await focusOn(page, 'D3, empty, you may move here.');
    // A digit in the menu chooses its level, as in the game's own menu; Escape only closes it.
    // The menu's keys are its own: the game hears none of them.
    await newGame.focus();
    await sentIntents(page);
    await page.keyboard.press('Enter');
    await page.keyboard.press('5');
    assert.deepEqual((await sentIntents(page)).slice(0, 1), [[INTENT.newGame, 5]]);
    await saidSoon(page, /^New game at level 5\.$/);
    await newGame.focus();
    await sentIntents(page);
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    assert.equal(await newGame.getAttribute('aria-expanded'), 'false');
    assert.equal(await focusedName(page), NAMES.newGame);
    assert.deepEqual(await sentKeys(page), []);
    assert.deepEqual(await sentIntents(page), []);
    await group.getByRole('button', { name: NAMES.pass }).focus();
    await page.keyboard.press('Space');
    assert.deepEqual((await sentIntents(page)).slice(0, 1), [[INTENT.pass, 0]]);
    await saidSoon(page, /^You pass\. The computer played /);
    // After Pass the focus is on the board again.
    assert.ok(await page.evaluate(() => document.activeElement.closest('#board') !== null),
      `the focus is on ${await focusedName(page)}`);
    await sentKeys(page);
    await group.getByRole('button', { name: NAMES.about }).focus();
    await page.keyboard.press('Enter');
    assert.deepEqual(await sentIntents(page), [[INTENT.about, 0]]);
    // The game reads its About box out, once, and says when a key closed it.
    await saidSoon(page, ABOUT);
    assert.equal((await said(page)).filter((text) => ABOUT.test(text)).length, 1);
    await page.keyboard.press('Escape');  // closes the About box
    assert.deepEqual(await sentKeys(page), [VK.escape]);
    await saidSoon(page, ABOUT_CLOSED);
    await page.waitForTimeout(1500);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    await group.getByRole('button', { name: NAMES.exit }).focus();
    await page.keyboard.press('Space');
    assert.deepEqual(await sentIntents(page), [[INTENT.quit, 0]]);
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: 10000 });
    assert.equal(await page.getByRole('grid').count(), 0, 'nothing of the ended game is left to read');
    await context.close();
  });

  test('sound starts with the first tap and plays the game\'s sounds one after the other, resting between them; the switch tells the game and shows and keeps the setting the game reports', { timeout: 60000 }, async () => {
    const context = await site.browser.newContext();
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
    await page.goto(site.server.url);
    await page.waitForFunction(() => document.body.dataset.state === 'running' &&
      /you may move here/.test(document.getElementById('board').textContent), null, { timeout: 20000 });
    // The tones of the sounds asked for now, once they have all ended.
    const tonesOf = (names) => page.evaluate(async (names) => {
      window.tones = [];
      for (const name of names) window.Module.korvalo_web_sound(name);
      const audio = window.audioContexts[0];
      // Sounds asked for while the audio rests are made once it runs again (2 s at most).
      for (let waited = 0; audio && audio.state !== 'running' && waited < 2000; waited += 20) {
        await new Promise((r) => setTimeout(r, 20));
      }
      await new Promise((r) => setTimeout(r, 50));
      const end = Math.max(0, ...window.tones.map((t) => t.stop));
      while (audio && audio.currentTime < end) await new Promise((r) => setTimeout(r, 50));
      return window.tones;
    }, names);
    // Before any tap nothing is made, and a sound asked for is not played.
    assert.deepEqual(await tonesOf(['place']), []);
    assert.equal(await page.evaluate(() => window.audioContexts.length), 0);
    await page.mouse.click(5, 5);
    await page.waitForFunction(() => window.audioContexts[0]?.state === 'running', null, { timeout: 5000 });
    // A move from the keyboard: the game's sounds of the disc placed and its discs turning.
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.tones.length >= 2, null, { timeout: 10000 });
    await page.waitForTimeout(3000);  // the computer's reply and its sounds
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
    // Once the sounds have ended the audio rests, and the next sound wakes it and plays whole,
    // from its start, after the moment the audio rested.
    await page.waitForFunction(() => window.audioContexts[0].state === 'suspended', null,
      { timeout: 5000 });
    const rested = await page.evaluate(() => window.audioContexts[0].currentTime);
    const woken = await tonesOf(['pass']);
    assert.equal(woken.length, 2, 'the sound asked for at rest plays both its tones');
    assert.ok(woken[0].start >= rested, `from its start: ${JSON.stringify(woken)} after ${rested}`);
    assert.equal(await page.evaluate(() => window.audioContexts[0].state), 'running');
    // The switch: a named toggle that tells the game, as M does; it shows the setting the game
    // reports.
    const sound = page.getByRole('button', { name: NAMES.sound });
    assert.equal(await sound.getAttribute('aria-pressed'), 'true');
    await recordKeys(page);
    await sound.focus();
    await page.keyboard.press('Enter');
    assert.deepEqual(await sentKeys(page), []);
    assert.deepEqual(await sentIntents(page), [[INTENT.sound, 0]]);
    await page.waitForFunction(() => localStorage.getItem('korvalo.settings') === '0', null, { timeout: 5000 });
    assert.equal(await sound.getAttribute('aria-pressed'), 'false');
    // Muted, nothing plays.
    assert.deepEqual(await tonesOf(['place']), []);
    await context.close();
  });

  // [what is stored, the system asks for more contrast, the settings the program starts with]
  for (const [stored, contrast, flags] of [
    [null, 'no-preference', 1], [null, 'more', 5], ['0', 'more', 0], ['6', 'no-preference', 6],
    ['junk', 'no-preference', 1], ['7x', 'no-preference', 1], ['7x', 'more', 5],
  ]) {
    test(`the game starts with settings ${flags} when the site keeps ${stored} and the system's contrast is ${contrast}`, { timeout: 60000 }, async () => {
      const { context, page } = await running({ contrast },
        stored === null ? [] : [{ name: 'korvalo.settings', value: stored }]);
      assert.equal(await page.evaluate(() => window.Module.korvalo_web_settings_load()), flags);
      assert.equal(await page.evaluate(() => document.body.dataset.contrast ?? ''), flags & 4 ? 'more' : '');
      // The game's H key turns high contrast over from what the game started with; the page
      // keeps what the game reports, and follows it.
      await page.keyboard.press('h');
      await page.waitForFunction((f) => localStorage.getItem('korvalo.settings') === String(f),
        flags ^ 4, { timeout: 5000 });
      assert.equal(await page.evaluate(() => document.body.dataset.contrast ?? ''), flags & 4 ? '' : 'more');
      await context.close();
    });
  }
});

// What the squares' names say of their content, as the screen shows it (web_support.mjs's
// boardNow: X black, O white, * a dot, . empty).
const CONTENT_WORDS = { X: 'black', O: 'white', '*': 'empty, you may move here', '.': 'empty' };
// The end of what the game says when it is at rest: whose turn, or how the game ended.
const AT_REST = /(Your turn\.|Your turn again\.|You have to pass\.|You won, \d+ to \d+\.|You lost, \d+ to \d+\.|A tie, \d+ to \d+\.)$/;
const OVER = /(You won|You lost|A tie), (\d+) to (\d+)\.$/;
const squareLabel = (square) => String.fromCharCode(65 + (square % 8)) + (1 + Math.floor(square / 8));

describe('a player who does not see the screen', { skip: SKIP }, () => {
  // Every other move the screen is tapped first, where there is no move: the tap hides the
  // game's cursor and takes the focus, and the screen reader then focuses the square to play
  // on its own.
  test('plays a whole game to its end on the board beside the screen, hearing every move, while the screen is also tapped', { timeout: 600000 }, async () => {
    const { context, page } = await running();
    // Every text the region is given, in order (it keeps only the last few).
    await page.evaluate(() => {
      window.saidLog = [];
      new MutationObserver((changes) => {
        for (const change of changes) {
          for (const node of change.addedNodes) window.saidLog.push(node.textContent);
        }
      }).observe(document.getElementById('said'), { childList: true });
    });
    const log = () => page.evaluate(() => window.saidLog);
    const names = () => page.getByRole('grid', { name: NAMES.board }).getByRole('gridcell').allTextContents();
    // Waits until the game has said `count` texts, the last of them one of a game at rest.
    const saidAtRest = async (count) => {
      await page.waitForFunction(([n, rest]) => window.saidLog.length >= n &&
        new RegExp(rest).test(window.saidLog.at(-1)), [count, AT_REST.source], { timeout: 20000 })
        .catch(async () => assert.fail(`the game never came to rest; it said ${JSON.stringify(await log())}`));
      return (await log()).at(-1);
    };
    // The 64 names agree with the screen once its discs have come to rest.
    const namesMatchScreen = async () => {
      const end = Date.now() + 10000;
      let wrong;
      do {
        const shown = (await boardNow(page)).replaceAll('/', '');
        const now = await names();
        wrong = now.filter((name, i) => {
          const want = `${squareLabel(i)}, ${CONTENT_WORDS[shown[i]]}`;
          return name !== `${want}.` && !(/[XO]/.test(shown[i]) && /^, (your|the computer's) last move\.$/
            .test(name.slice(want.length)) && name.startsWith(want));
        });
        if (wrong.length === 0) return;
        await page.waitForTimeout(150);
      } while (Date.now() < end);
      assert.fail(`names that do not match the screen: ${wrong.join('; ')}`);
    };
    const focused = () => page.evaluate(() => Number(document.activeElement.dataset.square ?? -1));

    await page.getByRole('grid', { name: NAMES.board }).waitFor({ timeout: 20000 });
    // Tab reaches the board; the game's cursor comes to the focused square.
    await page.keyboard.press('Tab');
    let heard = 0;
    let last = 'Your turn.';
    let moves = 0;
    while (!OVER.test(last)) {
      await namesMatchScreen();
      if (/You have to pass\.$/.test(last)) {
        // The Pass button, two tab stops after the board; the focus comes back to the board.
        await page.getByRole('button', { name: NAMES.pass, exact: true }).focus();
        heard = (await log()).length;
        await page.keyboard.press('Enter');
        assert.ok(await focused() >= 0, 'back on the board after Pass');
        last = await saidAtRest(heard + 1);
        assert.match(last, /^You pass\. /);
        continue;
      }
      // The first square named as one where the player may move; the arrows bring the focus
      // there, the game's cursor with it.
      const now = await names();
      const target = now.findIndex((name) => name.endsWith(', you may move here.'));
      assert.ok(target >= 0, `a square to move to: ${now.join('; ')}`);
      const squareName = squareLabel(target);
      if (moves % 2 === 1) {
        const disc = (await boardNow(page)).replaceAll('/', '').search(/[XO]/);
        const tapped = (await log()).length;
        await click(page, squareCentre(squareLabel(disc).toLowerCase()));
        await page.waitForFunction(() => document.activeElement.id === 'screen', null, { timeout: 5000 });
        // The tap on a disc is refused, and said so, before the board's move is made.
        await page.waitForFunction(([from, refused]) => window.saidLog.slice(from).includes(refused),
          [tapped, `No move at ${squareLabel(disc)}.`], { timeout: 5000 });
        await page.getByRole('grid', { name: NAMES.board }).getByRole('gridcell').nth(target).focus();
      }
      for (;;) {
        const at = await focused();
        assert.ok(at >= 0, 'the focus stays on the board');
        if (at === target) break;
        const key = at % 8 < target % 8 ? 'ArrowRight' : at % 8 > target % 8 ? 'ArrowLeft' :
          at < target ? 'ArrowDown' : 'ArrowUp';
        await page.keyboard.press(key);
        await page.waitForFunction((from) => Number(document.activeElement.dataset.square) !== from,
          at, { timeout: 5000 });
      }
      heard = (await log()).length;
      await page.keyboard.press('Enter');
      ++moves;
      // Said: the player's move, then the computer's answer and how the game stands.
      last = await saidAtRest(heard + 2);
      const texts = (await log()).slice(heard);
      assert.match(texts[0], new RegExp(`^You played ${squareName}, turning [A-H][1-8]`));
      const reply = texts.slice(1).join(' ');
      assert.match(reply, /^(The computer played [A-H][1-8], turning [A-H][1-8]|The computer passes\.|(You won|You lost|A tie), )/);
      const computer = /^The computer played ([A-H][1-8])/.exec(reply);
      if (computer !== null) {
        await namesMatchScreen();
        const square = (await names()).findIndex((name) => name.startsWith(`${computer[1]}, `));
        assert.equal((await names())[square], `${computer[1]}, white, the computer's last move.`);
      }
    }
    await namesMatchScreen();
    // The end as the screen shows it.
    const [, , black, white] = OVER.exec(last);
    const shown = await boardNow(page);
    assert.deepEqual([Number(black), Number(white)], [shown.split('X').length - 1, shown.split('O').length - 1]);
    assert.ok(moves > 0);
    await context.close();
  });
});
