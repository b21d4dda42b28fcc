// The review, the hints and the statistics beside the screen, in Chromium: a whole game played to
// its end at level 1, then its review by the page's controls (the verdict, the graph and its
// words, the list of moves as long as the game, a move chosen showing its position on the canvas
// with the best move marked, back to the game) and by the accessibility tree and the keyboard
// alone; the statistics after the end, after a reload, and reset only after the game's question;
// the page's own texts word for word. KORVALO_SCREENSHOTS=FOLDER writes a phone's page with the
// review there (web-review.png).
// Needs the site built in build-web/site (bash scripts/web.sh build).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { click, count, firstDot, firstScreenShown, settledBoard, siteInBrowser, squareCentre } from './game_page.mjs';
import { boardNow } from './web_support.mjs';

// The page's own texts beside the review, word for word; the rest is the game's.
const TEXT = {
  moves: 'Moves of the game',
  keys: 'Up and Down choose a move and show its position, N and P the next and the previous ' +
    'mistake; Escape goes back to the game.',
  graph: "Black's expected final margin, move by move",
  graphFrom: (first, last, moves) => `From ${first} at the start to ${last} after move ${moves}.`,
  graphExact: (move) => `Exact from move ${move} on, estimated before.`,
  graphAllExact: 'Exact throughout.',
};
// The game's words that the page shows as they come (checked word for word by the game's tests).
const GAME = { review: 'Review', hint: 'Hint', leave: 'Back to the game', reset: 'Reset the statistics',
  yes: 'Yes', no: 'No' };

const site = siteInBrowser();

async function open(context) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(site.server.url);
  await firstScreenShown(page);
  return page;
}

const button = (page, name) => page.getByRole('button', { name, exact: true });
const verdictText = (page) => page.locator('#verdict p').allTextContents();

// The moves of the game the page keeps (its record in the site's storage), passes included.
async function keptMoves(page) {
  const record = await page.evaluate(() => window.localStorage.getItem('korvalo.game'));
  const line = record.split('\n').find((l) => l.startsWith('moves'));
  return line.split(' ').slice(1).filter((m) => m !== '');
}

// A new game at level 1 (N, then 1), then black's first legal move each turn (PASS when black
// has none) until the game ends and its review is ready. Bounded: a game has at most 60 moves of
// each side, each waited for a few seconds at most.
async function playToTheEnd(page) {
  await page.locator('#screen').press('n');
  await page.locator('#screen').press('1');
  await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 4 && b.includes('*'));
  for (let turn = 0; turn < 80; ++turn) {
    if ((await verdictText(page)).length > 0) return;
    const before = await boardNow(page);
    if (before.includes('*')) {
      await click(page, squareCentre(await firstDot(page)));
    } else {
      await page.locator('#screen').press('p');
    }
    // The move and the computer's answer, or the end: the board at rest again, changed.
    await settledBoard(page, (b) => b !== before && !b.includes('?'), 15000).catch(() => {});
  }
  await page.waitForFunction(() => document.querySelectorAll('#verdict p').length > 0, null,
    { timeout: 30000 });
}

// The squares whose top-left corner shows the best move's mark, as names ("d3").
async function markedSquares(page) {
  const corners = await page.evaluate(() => {
    const context = document.getElementById('screen').getContext('2d');
    const out = [];
    for (let row = 0; row < 8; ++row) {
      for (let column = 0; column < 8; ++column) {
        out.push([...context.getImageData(10 + 28 * column, 10 + 28 * row, 1, 1).data]);
      }
    }
    return out;
  });
  return corners.flatMap(([r, g, b], i) => (r === 64 && g === 224 && b === 255 ?
    [String.fromCharCode(97 + (i % 8)) + (Math.floor(i / 8) + 1)] : []));
}

// The board the engine's record shows after the first k moves, as boardNow reads the screen
// (dots and the last move's tint left out: X, O and empty).
const discsOnly = (board) => board.replace(/[*.]/g, '.');

describe('the review beside the screen', () => {
  test('a whole game to its end, reviewed by the page\'s controls', { timeout: 300000 }, async () => {
    const context = await site.browser.newContext({ viewport: { width: 1100, height: 900 } });
    const page = await open(context);
    await playToTheEnd(page);
    const moves = await keptMoves(page);

    // The verdict, shown beside the screen and read once when it comes: the game says it, in the
    // status region of its words; the panel's copy is no live region of its own.
    const verdict = await verdictText(page);
    assert.match(verdict[0], /^You (won|lost)|tie/);
    assert.equal(await page.locator('#verdict').getAttribute('role'), null);
    assert.equal(await page.locator('#verdict').getAttribute('aria-live'), null);
    const said = await page.locator('#said p').allTextContents();
    assert.ok(said.some((text) => text.startsWith(verdict.join(' '))), `the verdict said: ${said.slice(-3)}`);
    // The list holds every move of both sides, each a named button.
    const rows = page.locator('#review-moves button');
    assert.equal(await rows.count(), moves.length);
    assert.match(await rows.first().textContent(), /^1\. You, [A-H][1-8]: /);
    // The graph: one point a move and the start, drawn, and its words.
    assert.equal(await page.locator('#graph').isVisible(), true);
    assert.ok(await page.locator('#graph path').count() >= 1);
    const caption = await page.locator('#graph-text').textContent();
    const exactFrom = /Exact from move (\d+) on/.exec(caption);
    assert.ok(caption.startsWith('From ') && caption.includes(` after move ${moves.length}. `), caption);
    assert.ok(exactFrom !== null || caption.endsWith(TEXT.graphAllExact), caption);
    if (exactFrom !== null) assert.ok(caption.endsWith(TEXT.graphExact(exactFrom[1])), caption);
    assert.equal(await page.locator('#graph-name').textContent(), TEXT.graph);

    // A move chosen: the canvas shows the position after it, with its best move marked.
    const k = Math.min(6, moves.length - 2);
    await rows.nth(k - 1).click();
    await page.waitForFunction((row) => document.querySelectorAll('#review-moves button')[row]
      .getAttribute('aria-current') === 'true', k - 1, { timeout: 10000 });
    const after = await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') <= 4 + k);
    const played = moves.slice(0, k).filter((m) => m !== '--').length;
    assert.equal(count(after, 'X') + count(after, 'O'), 4 + played, `the position after move ${k}`);
    const marked = await markedSquares(page);
    assert.equal(marked.length, 1, `one best move marked, not ${marked}`);
    assert.equal(after.replaceAll('/', '')[(Number(marked[0][1]) - 1) * 8 + marked[0].charCodeAt(0) - 97],
      '*', 'the best move is a legal move there');
    assert.equal(await button(page, GAME.leave).isVisible(), true);
    // Back to the game: the end position again, nothing marked, no move chosen.
    await button(page, GAME.leave).click();
    const end = await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') > 4 + played);
    assert.equal(discsOnly(end).length, 71);
    assert.deepEqual(await markedSquares(page), []);
    assert.equal(await page.locator('#review-moves [aria-current]').count(), 0);
    assert.equal(await button(page, GAME.leave).isVisible(), false);

    // The statistics of level 1 count the game; after a reload they are still there.
    const stats = await page.locator('#statistics-rows li').allTextContents();
    assert.equal(stats.length, 1);
    assert.match(stats[0], /^Level 1: played 1, /);
    await page.reload();
    await firstScreenShown(page).catch(() => {});  // the ended game comes back, not the first screen
    await page.waitForFunction(() => document.querySelectorAll('#statistics-rows li').length === 1,
      null, { timeout: 20000 });
    assert.deepEqual(await page.locator('#statistics-rows li').allTextContents(), stats);

    // Reset only after the game's question: No keeps them, Yes resets them.
    await button(page, GAME.reset).click();
    const question = page.getByRole('alertdialog');
    await question.waitFor({ timeout: 10000 });
    assert.equal(await button(page, GAME.yes).isVisible(), true);
    await button(page, GAME.no).click();
    await question.waitFor({ state: 'hidden', timeout: 10000 });
    assert.deepEqual(await page.locator('#statistics-rows li').allTextContents(), stats);
    await button(page, GAME.reset).click();
    await question.waitFor({ timeout: 10000 });
    await button(page, GAME.yes).click();
    await page.waitForFunction(() => document.querySelectorAll('#statistics-rows li').length === 0,
      null, { timeout: 10000 });
    await context.close();
  });

  test('the review by the accessibility tree and the keyboard alone', { timeout: 300000 }, async () => {
    const context = await site.browser.newContext({ viewport: { width: 1100, height: 900 } });
    const page = await open(context);
    await playToTheEnd(page);
    const moves = await keptMoves(page);
    // Review again by its button, found by its name: the review works (its progress shows), then
    // its verdict, graph and list come back.
    await page.evaluate(() => {
      window.korvaloWorked = false;
      new MutationObserver(() => {
        if (!document.getElementById('review-progress').hidden) window.korvaloWorked = true;
      }).observe(document.getElementById('review'), { subtree: true, attributes: true });
    });
    await button(page, GAME.review).click();
    await page.waitForFunction(() => window.korvaloWorked, null, { timeout: 10000 });
    await page.waitForFunction(() => document.getElementById('review-progress').hidden &&
      document.querySelectorAll('#verdict p').length > 0 && !document.getElementById('graph').hasAttribute('hidden'),
    null, { timeout: 60000 });
    const list = page.getByRole('list', { name: TEXT.moves });
    assert.equal(await list.getAttribute('aria-describedby'), 'review-keys');
    assert.equal(await page.locator('#review-keys').textContent(), TEXT.keys);
    const rows = list.getByRole('button');
    assert.equal(await rows.count(), moves.length);
    assert.equal(await page.getByRole('img', { name: new RegExp(`^${TEXT.graph} From `) }).count(), 1);

    // Tab reaches the list's one tabbable row; Down chooses the next move and shows it.
    await rows.first().focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.getAttribute('aria-current') === 'true',
      null, { timeout: 10000 });
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() => document.activeElement?.dataset.row === '1' &&
      document.activeElement.getAttribute('aria-current') === 'true', null, { timeout: 10000 });
    const two = await settledBoard(page, (b) => count(b, 'X') + count(b, 'O') === 6);
    assert.equal(count(two, 'X') + count(two, 'O'), 6, 'the position after the second move');
    assert.equal((await markedSquares(page)).length, 1);
    // N: the next mistake or worse; P: the one before; the focus follows the chosen move.
    const marks = await rows.evaluateAll((buttons) => buttons.map((b) => b.dataset.mark));
    const mistakes = marks.flatMap((mark, i) => (mark === 'mistake' || mark === 'blunder' ? [i] : []));
    if (mistakes.filter((i) => i > 1).length > 0) {
      const next = mistakes.find((i) => i > 1);
      await page.keyboard.press('n');
      await page.waitForFunction((row) => document.activeElement?.dataset.row === String(row) &&
        document.activeElement.getAttribute('aria-current') === 'true', next, { timeout: 10000 });
    }
    // Escape goes back to the game, and stays in the page (the game does not end).
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.querySelectorAll('#review-moves [aria-current]').length === 0,
      null, { timeout: 10000 });
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    // The review's controls are named buttons among the page's.
    for (const name of [GAME.review, GAME.hint, 'Undo', 'Redo', 'Help', 'Sound']) {
      assert.equal(await button(page, name).count(), 1, name);
    }

    if (process.env.KORVALO_SCREENSHOTS) {
      // The same ended game on a phone (the site's storage carried over), reviewed.
      const phone = await site.browser.newContext({ viewport: { width: 390, height: 844 },
        deviceScaleFactor: 2, isMobile: true, hasTouch: true, storageState: await context.storageState() });
      const shown = await phone.newPage();
      await shown.goto(site.server.url);
      await shown.waitForFunction(() => document.body.dataset.state === 'running' &&
        document.getElementById('review-button').getAttribute('aria-disabled') === 'false', null, { timeout: 20000 });
      await shown.waitForTimeout(1000);  // the game's first frame, before which it takes no input
      await button(shown, GAME.review).tap();
      const row = shown.locator('#review-moves button').nth(Math.min(8, moves.length - 1));
      await row.waitFor({ timeout: 60000 });
      await row.tap();
      // The tap itself scrolled the page to the row; a player sees the page from its top.
      await shown.evaluate(() => document.scrollingElement.scrollTo(0, 0));
      await shown.waitForTimeout(1500);
      mkdirSync(process.env.KORVALO_SCREENSHOTS, { recursive: true });
      await shown.screenshot({ path: join(process.env.KORVALO_SCREENSHOTS, 'web-review.png') });
      await phone.close();
    }
    await context.close();
  });
});
