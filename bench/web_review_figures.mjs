// Figures of the review in the browser version, in Chromium on the local server
// (tools/web/serve.mjs), over a few rounds, each in a fresh browser context:
// - the time from the game's end to its review shown beside the screen: from the player's last
//   move (a click on the canvas) and from the review's start (its progress shown) to the verdict;
// - the frames while the review is computed (at the end, and three times more asked for with R):
//   the cursor is moved by arrow keys one after the other, and the time from each key to the
//   frame that shows it on the canvas is measured, beside the same once the review is done; and
//   the gaps between the page's own animation frames (its main thread's smoothness).
// The game: black's moves chosen by the engine at level 1, the computer's at level 2, played to
// its end with the engine tool built for Node; the page starts one move before the end.
//   node bench/web_review_figures.mjs [rounds]   (after bash scripts/web.sh build; uses tests/web's
//                                                 packages; KORVALO_SITE=FOLDER measures another)
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(join(ROOT, 'tests', 'web', 'package.json'));
const { chromium } = require('playwright-core');
const { CHROMIUM_ARGS, serve } = await import(join(ROOT, 'tests', 'web', 'web_support.mjs'));
const ROUNDS = Number(process.argv[2] || 3);
const ENGINE = join(ROOT, 'build-web', 'korvalo-engine.js');
const LEVEL = 2;

// The engine tool for Node answers a move for a side after a record; null at the game's end.
function engineMove(level, colour, moves) {
  try {
    const answer = execFileSync(process.execPath, ['--no-experimental-fetch', ENGINE, 'move', '--level',
      String(level), '--colour', colour, '--moves', moves.join(' ')], { encoding: 'utf8',
      env: { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' }, stdio: ['ignore', 'pipe', 'ignore'] });
    const move = answer.trim().split(/\s+/)[0];
    return move === 'pass' ? '--' : move;
  } catch {
    return null;
  }
}

function wholeGame() {
  const moves = [];
  for (let i = 0; i < 130; ++i) {
    const move = engineMove(i % 2 === 0 ? 1 : LEVEL, i % 2 === 0 ? 'black' : 'white', moves);
    if (move === null) break;
    moves.push(move);
  }
  while (moves.at(-1) === '--') moves.pop();
  return moves;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length === 0 ? NaN : sorted[Math.floor(sorted.length / 2)];
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length === 0 ? NaN : sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
};
const summary = (values) => `median ${median(values).toFixed(1)}, p95 ${percentile(values, 0.95).toFixed(1)}, ` +
  `max ${Math.max(...values).toFixed(1)}, over 100: ${values.filter((v) => v > 100).length} of ${values.length}`;

const game = wholeGame();
// The page starts before black's last move of the game (a pass is no move to click).
let last = game.length - 1;
while (last >= 0 && (last % 2 !== 0 || game[last] === '--')) --last;
const before = game.slice(0, last);
const finalMove = game[last];
const record = `korvalo-game 1\nlevel ${LEVEL}\nmoves ${before.join(' ')}\nundone 0\nend\n`;
console.log(`the game: ${game.length} moves; the page starts before move ${last + 1}, ${finalMove}`);

const server = await serve();
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
const toVerdict = [];
const fromStart = [];
const requested = [];  // reviews asked for with R, from start to verdict
const keyToFrame = { working: [], done: [] };
const animationGaps = { working: [], done: [] };
for (let round = 0; round < ROUNDS; ++round) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
  await context.addInitScript((kept) => {
    if (!sessionStorage.getItem('korvalo.bench')) {
      localStorage.setItem('korvalo.game', kept);
      sessionStorage.setItem('korvalo.bench', '1');
    }
    // Each frame the page puts on the canvas, and each animation frame of the page, timed.
    window.korvaloFrames = [];
    window.korvaloAnimation = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      window.korvaloFrames.push(performance.now());
      return put.apply(this, args);
    };
    const tick = (time) => {
      window.korvaloAnimation.push(time);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    // When the review starts (its progress shows) and when its verdict is shown.
    window.korvaloReview = {};
    const watch = () => new MutationObserver(() => {
      const progress = document.getElementById('review-progress');
      if (progress && !progress.hidden && window.korvaloReview.started === undefined) {
        window.korvaloReview.started = performance.now();
      }
      if (document.querySelectorAll('#verdict p').length > 0 && window.korvaloReview.shown === undefined) {
        window.korvaloReview.shown = performance.now();
        // A review quicker than the page's look at its progress starts as it ends.
        if (window.korvaloReview.started === undefined) window.korvaloReview.started = window.korvaloReview.shown;
      }
    }).observe(document.body, { subtree: true, childList: true, attributes: true });
    document.addEventListener('DOMContentLoaded', watch);
  }, record);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 30000 });
  await page.waitForTimeout(1500);  // the kept game's discs at rest
  const box = await page.locator('#screen').boundingBox();
  const column = finalMove.charCodeAt(0) - 97;
  const row = Number(finalMove[1]) - 1;
  const clicked = await page.evaluate(() => performance.now());
  await page.mouse.click(box.x + (22 + 28 * column) * box.width / 240, box.y + (22 + 28 * row) * box.height / 320);
  // While the review works (and after it), cursor keys one after the other: the time from each
  // to the frame that shows it. While it works they go on until its verdict shows.
  const keyFrames = async (phase, presses) => {
    for (let i = 0; i < presses; ++i) {
      if (phase === 'working' && await page.evaluate(() => window.korvaloReview.shown !== undefined)) break;
      const [pressed, framesBefore] = await page.evaluate(() => [performance.now(), window.korvaloFrames.length]);
      await page.keyboard.press(i % 2 === 0 ? 'ArrowRight' : 'ArrowLeft');
      const shown = await page.waitForFunction((n) => window.korvaloFrames.length > n &&
        window.korvaloFrames[window.korvaloFrames.length - 1], framesBefore, { timeout: 5000 })
        .then((handle) => handle.jsonValue()).catch(() => null);
      if (shown !== null) keyToFrame[phase].push(shown - pressed);
    }
  };
  // The page's animation frames from the review's start to its verdict.
  const gapsWhileWorking = () => page.evaluate(() => {
    const { started, shown } = window.korvaloReview;
    const a = window.korvaloAnimation.filter((t) => t >= started && t <= shown);
    return a.slice(1).map((t, i) => t - a[i]);
  });
  await page.locator('#screen').focus();
  await page.waitForFunction(() => window.korvaloReview.started !== undefined, null, { timeout: 30000 });
  await keyFrames('working', 1000);
  await page.waitForFunction(() => window.korvaloReview.shown !== undefined, null, { timeout: 60000 });
  const review = await page.evaluate(() => window.korvaloReview);
  toVerdict.push(review.shown - clicked);
  fromStart.push(review.shown - review.started);
  animationGaps.working.push(...await gapsWhileWorking());
  // The review asked for again (R), a few times: more of the frames while it works.
  for (let again = 0; again < 3; ++again) {
    await page.evaluate(() => { window.korvaloReview = {}; });
    await page.keyboard.press('r');
    await page.waitForFunction(() => window.korvaloReview.started !== undefined, null, { timeout: 30000 });
    await keyFrames('working', 1000);
    await page.waitForFunction(() => window.korvaloReview.shown !== undefined, null, { timeout: 60000 });
    requested.push(await page.evaluate(() => window.korvaloReview.shown - window.korvaloReview.started));
    animationGaps.working.push(...await gapsWhileWorking());
  }
  const restFrom = await page.evaluate(() => window.korvaloAnimation.length);
  await keyFrames('done', 30);
  animationGaps.done.push(...await page.evaluate((from) => {
    const a = window.korvaloAnimation.slice(from);
    return a.slice(1).map((t, i) => t - a[i]);
  }, restFrom));
  await context.close();
}
await browser.close();
server.stop();

console.log(`the player's last move to the verdict shown, ms: ${toVerdict.map((t) => t.toFixed(0)).join(' ')}` +
  ` (median ${median(toVerdict).toFixed(0)})`);
console.log(`the review's start (its progress shown) to the verdict, ms: ${fromStart.map((t) => t.toFixed(0)).join(' ')}` +
  ` (median ${median(fromStart).toFixed(0)})`);
console.log(`a review asked for again (R), its start to its verdict, ms: ${summary(requested)}`);
console.log(`a cursor key to its frame on the canvas, ms, while the review works: ${summary(keyToFrame.working)}`);
console.log(`  the same once it is done: ${summary(keyToFrame.done)}`);
console.log(`the page's animation frames apart, ms, while the review works: ${summary(animationGaps.working)}`);
console.log(`  the same once it is done: ${summary(animationGaps.done)}`);
